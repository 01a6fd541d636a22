#pragma once
// Where the cup in progress is kept: "cup.txt" in the data folder, rewritten whole and atomically
// after every change. A file that cannot be read as a cup is reported once in the log and counts
// as no cup; the next cup started replaces it.
#include <filesystem>
#include <optional>

#include "Cup.h"

class CupFile {
public:
    static std::filesystem::path Path();
    static std::optional<Cup> Load();
    static bool Save(const Cup& cup);
    static void Delete();
    // The best summed score of one-player cups of this many minigames (0 when none yet).
    static int BestOnePlayerTotal(int length);
    // Stores `total` when it beats the best; true when it did.
    static bool OfferOnePlayerTotal(int length, int total);
};
