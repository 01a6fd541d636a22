#pragma once
// The field list of a record that XMLSerialization reads and writes. A record type declares its
// element name and its fields once:
//
//   struct Save {
//       static constexpr const char* XmlName = "Save";
//       int rows = 0;
//       std::vector<std::string> names;
//       static void Describe(XmlFields<Save>& f) { f.Field("rows", &Save::rows).Field("names", &Save::names); }
//   };
//
// Each field becomes a child element named after it. Supported values: bool ("true"/"false"),
// integers and enums (as numbers), floats (shortest text that reads back exactly), std::string,
// std::vector of those (one child element per item, named "boolean", "int", "float", "double",
// "string" or the record's XmlName) and nested records. Reading leaves a field that is missing from
// the text at its default, ignores elements it does not know, and fails on a value it cannot read.
#include <charconv>
#include <concepts>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <class T>
class XmlFields;

template <class R>
concept XmlRecord = requires(XmlFields<R>& fields) {
    R::Describe(fields);
    { R::XmlName } -> std::convertible_to<const char*>;
};

template <class T>
class XmlFields {
public:
    // Writing `source` into `node`.
    XmlFields(pugi::xml_node node, const T& source) : node_(node), source_(&source) {}
    // Reading `node` into `target`; the first problem is kept in `error`.
    XmlFields(pugi::xml_node node, T& target, std::string& error) : node_(node), target_(&target), error_(&error) {}

    template <class V>
    XmlFields& Field(const char* name, V T::*member) {
        if (source_) {
            WriteValue(node_.append_child(name), source_->*member);
        } else if (error_->empty()) {
            if (pugi::xml_node child = node_.child(name)) {
                if (!ReadValue(child, target_->*member, *error_))
                    *error_ = std::string("field '") + name + "': " + *error_;
            }
        }
        return *this;
    }

    template <class V>
    static void WriteValue(pugi::xml_node node, const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            node.text().set(value ? "true" : "false");
        } else if constexpr (std::is_enum_v<V>) {
            WriteValue(node, static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_arithmetic_v<V>) {
            char buf[64];
            const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
            node.text().set(std::string(buf, end).c_str());
        } else if constexpr (std::is_same_v<V, std::string>) {
            node.text().set(value.c_str());
        } else if constexpr (IsVector<V>::value) {
            using Item = typename V::value_type;
            for (const Item& item : value) WriteValue(node.append_child(ItemName<Item>()), item);
        } else {
            static_assert(XmlRecord<V>, "a field must be a number, bool, string, vector or a described record");
            XmlFields<V> fields(node, value);
            V::Describe(fields);
        }
    }

    template <class V>
    static bool ReadValue(pugi::xml_node node, V& value, std::string& error) {
        if constexpr (std::is_same_v<V, bool>) {
            const std::string_view text = Trimmed(node);
            if (text == "true" || text == "1") value = true;
            else if (text == "false" || text == "0") value = false;
            else return Fail(error, text, "a boolean");
            return true;
        } else if constexpr (std::is_enum_v<V>) {
            std::underlying_type_t<V> raw{};
            if (!ReadValue(node, raw, error)) return false;
            value = static_cast<V>(raw);
            return true;
        } else if constexpr (std::is_arithmetic_v<V>) {
            const std::string_view text = Trimmed(node);
            V parsed{};
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
                return Fail(error, text, std::is_floating_point_v<V> ? "a number" : "an integer in range");
            value = parsed;
            return true;
        } else if constexpr (std::is_same_v<V, std::string>) {
            value = node.text().get();
            return true;
        } else if constexpr (IsVector<V>::value) {
            using Item = typename V::value_type;
            V items;
            for (pugi::xml_node child : node.children(ItemName<Item>())) {
                Item item{};
                if (!ReadValue(child, item, error)) return false;
                items.push_back(std::move(item));
            }
            value = std::move(items);
            return true;
        } else {
            static_assert(XmlRecord<V>, "a field must be a number, bool, string, vector or a described record");
            XmlFields<V> fields(node, value, error);
            V::Describe(fields);
            return error.empty();
        }
    }

private:
    template <class V>
    struct IsVector : std::false_type {};
    template <class V, class A>
    struct IsVector<std::vector<V, A>> : std::true_type {};

    template <class Item>
    static const char* ItemName() {
        if constexpr (std::is_same_v<Item, bool>) return "boolean";
        else if constexpr (std::is_same_v<Item, float>) return "float";
        else if constexpr (std::is_floating_point_v<Item>) return "double";
        else if constexpr (std::is_integral_v<Item> || std::is_enum_v<Item>) return "int";
        else if constexpr (std::is_same_v<Item, std::string>) return "string";
        else return Item::XmlName;
    }

    static std::string_view Trimmed(pugi::xml_node node) {
        std::string_view text = node.text().get();
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }

    static bool Fail(std::string& error, std::string_view text, const char* kind) {
        error = "'" + std::string(text) + "' is not " + kind;
        return false;
    }

    pugi::xml_node node_;
    const T* source_ = nullptr;
    T* target_ = nullptr;
    std::string* error_ = nullptr;
};
