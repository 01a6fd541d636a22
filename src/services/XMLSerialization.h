#pragma once
// Records as UTF-8 XML text (see XmlFields for how a record declares its fields) and whole text files
// in the persistent data folder or the cache folder. Failures are logged as errors and reported by
// the result (false or nothing); nothing here throws.
//
// Files are written through Files::WriteAllTextAtomic (temporary file, flush, rename): a crash while
// saving leaves the old file or the new one, never half of one. That is also why CreateXML does not
// delete the old file first: the rename replaces it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "XmlFields.h"

class XMLSerialization {
public:
    template <XmlRecord T>
    static std::string SerializeObject(const T& pObject) {
        pugi::xml_document doc;
        XmlFields<T> fields(doc.append_child(T::XmlName), pObject);
        T::Describe(fields);
        return Write(doc);
    }

    // The record read back, or nothing (with an error line) for text that is not XML, is cut short,
    // has another root element than T's, or holds a value that cannot be read.
    template <XmlRecord T>
    static std::optional<T> DeserializeObject(std::string_view pXmlizedString) {
        pugi::xml_document doc;
        pugi::xml_node root = ParseRoot(doc, pXmlizedString, T::XmlName);
        if (!root) return std::nullopt;
        T result{};
        std::string error;
        XmlFields<T> fields(root, result, error);
        T::Describe(fields);
        if (!error.empty()) {
            Fail(std::string("XML record '") + T::XmlName + "' could not be read: " + error);
            return std::nullopt;
        }
        return result;
    }

    template <XmlRecord T>
    static bool SaveObjectToPersistentFile(const T& obj, std::string_view fileName) {
        return CreateXML(PersistentPath(fileName), SerializeObject(obj));
    }
    template <XmlRecord T>
    static bool SaveObjectToCacheFile(const T& obj, std::string_view fileName) {
        return CreateXML(CachePath(fileName), SerializeObject(obj));
    }
    template <XmlRecord T>
    static std::optional<T> LoadObjectFromPersistentFile(std::string_view fileName) {
        return LoadObject<T>(PersistentPath(fileName));
    }
    template <XmlRecord T>
    static std::optional<T> LoadObjectFromCacheFile(std::string_view fileName) {
        return LoadObject<T>(CachePath(fileName));
    }

    // `data` becomes the whole content of the file.
    static bool CreateXML(const std::filesystem::path& sPath, std::string_view data);
    static std::optional<std::string> LoadXML(const std::filesystem::path& sPath);

    // Deleting a file that is not there succeeds.
    static bool DeleteFileFromPersistentStorage(std::string_view fileName);
    static bool DeleteFileFromCache(std::string_view fileName);
    static bool FileExistsInPersistentStorage(std::string_view fileName);
    static bool FileExistsInCache(std::string_view fileName);

    // Bytes to text: a byte sequence that is not UTF-8 becomes U+FFFD, so the text is always valid.
    static std::string UTF8ByteArrayToString(std::span<const uint8_t> characters);
    static std::vector<uint8_t> StringToUTF8ByteArray(std::string_view pXmlString);

    // Folder + "/" + file name (a name is never taken as a path of its own).
    static std::filesystem::path PersistentPath(std::string_view fileName);
    static std::filesystem::path CachePath(std::string_view fileName);

private:
    template <XmlRecord T>
    static std::optional<T> LoadObject(const std::filesystem::path& path) {
        const auto text = LoadXML(path);
        if (!text) return std::nullopt;
        return DeserializeObject<T>(*text);
    }

    static std::string Write(const pugi::xml_document& doc);
    // The root element when the text parses and its root is named `rootName`; otherwise an error line
    // and an empty node.
    static pugi::xml_node ParseRoot(pugi::xml_document& doc, std::string_view text, const char* rootName);
    static void Fail(const std::string& message);
    static bool DeleteFile(const std::filesystem::path& path);
    static bool FileExists(const std::filesystem::path& path);
};
