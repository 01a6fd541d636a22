#include "JsonNumbers.h"

#include <charconv>

double JsonNumbers::FromFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;  // kept for non-finite values, which from_chars does not read back
    std::from_chars(text, written.ptr, result);
    return result;
}
