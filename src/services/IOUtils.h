#pragma once
// One save file per scene in the persistent data folder: "save_" + scene name + suffix + ".xml"
// (suffix empty by default, so a scene can keep several). Callers pass their scene's name
// (scene().name()). Failures are logged and reported by the result; only DeleteSaveFile swallows
// them, as an information line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class IOUtils {
public:
    static std::filesystem::path FileSuffixToPath(std::string_view sceneName, std::string_view sFileSuffix = "");
    static bool SaveFileExists(std::string_view sceneName, std::string_view sFileSuffix = "");
    // `sData` becomes the whole save file, written atomically.
    static bool SaveToFile(std::string_view sceneName, std::string_view sData, std::string_view sFileSuffix = "");
    static std::optional<std::string> LoadXMLDataFromFile(std::string_view sceneName, std::string_view sFileSuffix = "");
    static void DeleteSaveFile(std::string_view sceneName, std::string_view sFileSuffix = "");
    // Moves the save file with the old suffix to the new one when it exists; a missing old file does
    // nothing and is no failure. An existing file under the new name is not overwritten (an error line
    // and false), so a rename never loses a save.
    static bool RenameSaveFile(std::string_view sceneName, std::string_view sOldFileSuffix, std::string_view sNewFileSuffix);
};
