/*
 * Turns a scene name and suffix into a save path and works on the file there. XMLSerialization
 * supplies the folder, reading and writing, while checks, deletion and renaming use
 * std::filesystem with error codes, so their failures become results or log lines.
 */
#include "IOUtils.h"

#include <system_error>

#include "XMLSerialization.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

// Scene "cave" with suffix "_old" gives save_cave_old.xml.
fs::path IOUtils::FileSuffixToPath(std::string_view sceneName, std::string_view sFileSuffix) {
    return XMLSerialization::PersistentPath("save_" + std::string(sceneName) + std::string(sFileSuffix) + ".xml");
}

bool IOUtils::SaveFileExists(std::string_view sceneName, std::string_view sFileSuffix) {
    std::error_code ec;
    // A failed check counts as no file, and so does a directory of that name.
    return fs::is_regular_file(FileSuffixToPath(sceneName, sFileSuffix), ec);
}

bool IOUtils::SaveToFile(std::string_view sceneName, std::string_view sData, std::string_view sFileSuffix) {
    return XMLSerialization::CreateXML(FileSuffixToPath(sceneName, sFileSuffix), sData);
}

std::optional<std::string> IOUtils::LoadXMLDataFromFile(std::string_view sceneName, std::string_view sFileSuffix) {
    return XMLSerialization::LoadXML(FileSuffixToPath(sceneName, sFileSuffix));
}

void IOUtils::DeleteSaveFile(std::string_view sceneName, std::string_view sFileSuffix) {
    std::error_code ec;
    // A file that is already absent sets no error, so nothing is logged for it.
    fs::remove(FileSuffixToPath(sceneName, sFileSuffix), ec);
    if (ec) Log::Info("Could not delete " + FileSuffixToPath(sceneName, sFileSuffix).string() + ": " + ec.message());
}

bool IOUtils::RenameSaveFile(std::string_view sceneName, std::string_view sOldFileSuffix, std::string_view sNewFileSuffix) {
    if (!SaveFileExists(sceneName, sOldFileSuffix)) return true;
    const fs::path from = FileSuffixToPath(sceneName, sOldFileSuffix);
    const fs::path to = FileSuffixToPath(sceneName, sNewFileSuffix);
    // Must come before the check below, which would find the source itself and report a conflict.
    if (from == to) return true;
    std::error_code ec;
    // Checked first because a rename can silently replace an existing target.
    if (fs::exists(to, ec)) {
        Log::Error("Could not rename " + from.string() + ": " + to.string() + " already exists");
        return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
        Log::Error("Could not rename " + from.string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    return true;
}
