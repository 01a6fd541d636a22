/*
 * Keeps the cup between scenes and runs as text on disk, and the best one-player totals in
 * SharedPreferences. Load hands the text to Cup::Parse and gives nullopt when there is nothing
 * usable; Save writes Cup::Serialize back. The bests use separate keys, so deleting the cup leaves
 * them alone.
 */
#include "CupFile.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/system/Files.h"
#include "platform/system/SharedPreferences.h"

namespace {
std::string BestKey(int length) { return "cup_best_1_player_" + std::to_string(length); }
} // namespace

std::filesystem::path CupFile::Path() { return Files::DataFolder() / "cup.txt"; }

std::optional<Cup> CupFile::Load() {
    std::error_code ec;
    // With `ec` passed, a failed check counts as no file instead of throwing.
    if (!std::filesystem::exists(Path(), ec)) return std::nullopt;
    const auto text = Files::ReadAllText(Path());
    if (!text) {
        Log::Error("Cup file " + Path().string() + " cannot be read; there is no cup to go on with");
        return std::nullopt;
    }
    std::string why;
    auto cup = Cup::Parse(*text, why);
    if (!cup) {
        // Put aside, so it is reported once and a look at it remains possible.
        std::filesystem::path aside = Path();
        aside += ".damaged";
        std::filesystem::rename(Path(), aside, ec);
        Log::Error("Cup file " + Path().string() + " is damaged (" + why + "); there is no cup to go on with (kept as " +
                   aside.filename().string() + ")");
    }
    return cup;
}

bool CupFile::Save(const Cup& cup) {
    if (Files::WriteAllTextAtomic(Path(), cup.Serialize())) return true;
    Log::Error("Cup file " + Path().string() + " could not be written");
    return false;
}

void CupFile::Delete() {
    std::error_code ec;
    // A file that is already gone is no error here.
    std::filesystem::remove(Path(), ec);
}

int CupFile::BestOnePlayerTotal(int length) { return SharedPreferences::GetInt(BestKey(length), 0); }

bool CupFile::OfferOnePlayerTotal(int length, int total) {
    // Equal is not better: with a best of 12, offering 12 gives false and 13 is stored. A first
    // total of 0 is not stored either.
    if (total <= BestOnePlayerTotal(length)) return false;
    SharedPreferences::SetInt(BestKey(length), total);
    return true;
}
