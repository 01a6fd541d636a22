#pragma once
// Floats written into JSON files. JSON numbers are doubles, and widening 0.1f gives
// 0.10000000149011612; going through the float's shortest decimal form instead writes 0.1, which
// reads back as the very same float.
class JsonNumbers {
public:
    static double FromFloat(float value);
};
