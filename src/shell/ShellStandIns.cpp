/*
 * Turns requests for outward services into log lines. Each public function passes a description to
 * Report, which adds a fixed note and logs the result as information. Nothing is returned or
 * remembered, so the calls can come in any order and number.
 */
#include "ShellStandIns.h"

#include "platform/core/Log.h"

namespace {
void Report(const std::string& what) { Log::Info(what + " (no such service on this build yet)"); }
} // namespace

void ShellStandIns::ShowBanner() { Report("Banner advert: show"); }
void ShellStandIns::HideBanner() { Report("Banner advert: hide"); }
void ShellStandIns::ShowInterstitial() { Report("Interstitial advert: show if one is loaded"); }
void ShellStandIns::ShowInterstitialSometimes() { Report("Interstitial advert: show if the pause since the last one has passed"); }
void ShellStandIns::RefreshLinks() { Report("Outward links: refresh from the remote configuration"); }
// The launch counter only ends up in the message; no decision is taken from it here.
void ShellStandIns::InitRatingPanel(int gameOpenCounter) {
    Report("Rating panel: decide whether to ask for a rating at launch " + std::to_string(gameOpenCounter));
}
void ShellStandIns::ShowRatePanel() { Report("Rating panel: show the stars"); }
void ShellStandIns::OpenStoreListing() { Report("Store listing: open"); }
void ShellStandIns::OpenMoreGames() { Report("More games: open the maker's page"); }
void ShellStandIns::DownloadStringsFile() { Report("Translations: open the spreadsheet of all texts"); }
void ShellStandIns::SendCorrectedStringsFile() { Report("Translations: send the corrected texts"); }
