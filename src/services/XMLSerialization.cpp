/*
 * Provides the untemplated half of record saving and loading: turning a document into text,
 * parsing text and checking its root, building paths, and file access. Saving goes from Write
 * through CreateXML to disk; loading goes from LoadXML to ParseRoot, whose node the header's
 * templates read fields from. It also converts between text and raw bytes, repairing broken UTF-8
 * in one direction only.
 */
#include "XMLSerialization.h"

#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/system/Files.h"

namespace fs = std::filesystem;

std::string XMLSerialization::Write(const pugi::xml_document& doc) {
    std::ostringstream out;
    // The two-space indentation does not come back as data, because ParseRoot keeps
    // whitespace-only text only where it is the sole content of an element.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

pugi::xml_node XMLSerialization::ParseRoot(pugi::xml_document& doc, std::string_view text, const char* rootName) {
    // Keep a text field that is only spaces; indentation between elements is still dropped.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        Fail(std::string("XML could not be read: ") + parsed.description() + " at offset " +
             std::to_string(parsed.offset));
        return {};
    }
    // The node is a handle into doc, so the caller must keep doc alive as long as it uses the
    // node.
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != rootName) {
        Fail(std::string("XML root element is '") + root.name() + "', expected '" + rootName + "'");
        return {};
    }
    return root;
}

void XMLSerialization::Fail(const std::string& message) { Log::Error(message); }

bool XMLSerialization::CreateXML(const fs::path& sPath, std::string_view data) {
    return Files::WriteAllTextAtomic(sPath, data);
}

std::optional<std::string> XMLSerialization::LoadXML(const fs::path& sPath) { return Files::ReadAllText(sPath); }

fs::path XMLSerialization::PersistentPath(std::string_view fileName) {
    // Joined as strings because the path operator / would discard the folder if the name were
    // absolute.
    return fs::path(Files::DataFolder().string() + "/" + std::string(fileName));
}

fs::path XMLSerialization::CachePath(std::string_view fileName) {
    return fs::path(Files::CacheFolder().string() + "/" + std::string(fileName));
}

bool XMLSerialization::DeleteFile(const fs::path& path) {
    std::error_code ec;
    // The error_code overload does not throw on a file system error, and a missing file leaves ec
    // clear, so it counts as deleted.
    fs::remove(path, ec);
    if (ec) {
        Log::Error("Could not delete " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool XMLSerialization::FileExists(const fs::path& path) {
    std::error_code ec;
    // A directory gives false, and so does a path whose status cannot be read.
    return fs::is_regular_file(path, ec);
}

bool XMLSerialization::DeleteFileFromPersistentStorage(std::string_view fileName) {
    return DeleteFile(PersistentPath(fileName));
}
bool XMLSerialization::DeleteFileFromCache(std::string_view fileName) { return DeleteFile(CachePath(fileName)); }
bool XMLSerialization::FileExistsInPersistentStorage(std::string_view fileName) {
    return FileExists(PersistentPath(fileName));
}
bool XMLSerialization::FileExistsInCache(std::string_view fileName) { return FileExists(CachePath(fileName)); }

std::vector<uint8_t> XMLSerialization::StringToUTF8ByteArray(std::string_view pXmlString) {
    // Copies the bytes unchanged and does not check that they are valid UTF-8.
    return {pXmlString.begin(), pXmlString.end()};
}

std::string XMLSerialization::UTF8ByteArrayToString(std::span<const uint8_t> characters) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(characters.size());
    const size_t n = characters.size();
    for (size_t i = 0; i < n;) {
        const uint8_t b = characters[i];
        // Length of the sequence and the bounds of its second byte (which rule out overlong forms,
        // surrogates and code points past U+10FFFF).
        size_t len = 0;
        // The narrowed bounds apply to the second byte only; later ones use 0x80 to 0xBF. After
        // 0xED, hi is 0x9F, so ED A0 80 stops at A0 and gives three replacements, one per byte.
        uint8_t lo = 0x80, hi = 0xBF;
        if (b < 0x80) len = 1;
        else if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b >= 0xE0 && b <= 0xEF) { len = 3; lo = b == 0xE0 ? 0xA0 : 0x80; hi = b == 0xED ? 0x9F : 0xBF; }
        else if (b >= 0xF0 && b <= 0xF4) { len = 4; lo = b == 0xF0 ? 0x90 : 0x80; hi = b == 0xF4 ? 0x8F : 0xBF; }
        // Counts the bytes that fit so far, lead included; 0 means the byte cannot start a
        // sequence.
        size_t valid = len == 0 ? 0 : 1;
        for (size_t k = 1; k < len && i + k < n; ++k) {
            const uint8_t c = characters[i + k];
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) break;
            ++valid;
        }
        if (len != 0 && valid == len) {
            text.append(reinterpret_cast<const char*>(&characters[i]), len);
            i += len;
        } else {
            // One replacement for the longest broken start, as decoders commonly do.
            text += kReplacement;
            // Skips only the bytes that fitted, so the one that broke the sequence is examined
            // again as a possible start. E2 82 41 gives one replacement for the first two bytes,
            // then the letter A. The minimum step of 1 keeps the loop moving.
            i += valid == 0 ? 1 : valid;
        }
    }
    return text;
}
