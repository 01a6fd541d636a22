#pragma once
// The one list of a component's settings fields, with their markers. A CheckedComponent declares
// its fields once (DeclareSettings); validation, linking of required neighbours and the set-up
// request all walk that list:
//   d.Field("rows", rows);
//   d.Field("audioIncorrect", audioIncorrect).CanBeNull();
//   d.Requires<AudioSource, TouchScreen, Camera>();
//   d.AutoLink("touchScreen", touchScreen);
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"

class CheckedComponent;

class SettingsDeclaration {
public:
    enum class Kind { Number, Text, Reference, List, Other };

    struct Entry {
        std::string name;
        Kind kind = Kind::Other;
        bool canBeZero = false, canBeNegative = false, canBeEmpty = false, canBeNull = false,
             canHaveNullElements = false, hidden = false, notSaved = false;
        std::function<double()> number;         // Number
        std::function<void(double)> setNumber;  // Number: writes a corrected value
        // Number: a value outside [rangeMin, rangeMax] (or not finite) cannot work; one above the
        // range takes rangeMax, any other `fallback`, with a warning naming the field and the value.
        bool hasRange = false;
        double rangeMin = 0, rangeMax = 0, fallback = 0;
        std::function<bool()> isEmpty;          // Text and List
        std::function<bool()> isNull;           // Reference
        std::function<bool()> hasNullElement;   // List of references
        std::function<void()> initLinked;       // fields holding CheckedComponents
    };

    class Marker {
    public:
        explicit Marker(Entry& e) : e_(&e) {}
        Marker& CanBeZero() { e_->canBeZero = true; return *this; }
        Marker& CanBeNegative() { e_->canBeNegative = true; return *this; }
        Marker& CanBeEmpty() { e_->canBeEmpty = true; return *this; }
        Marker& CanBeNull() { e_->canBeNull = true; return *this; }
        Marker& CanHaveNullElements() { e_->canHaveNullElements = true; return *this; }
        Marker& Hidden() { e_->hidden = true; return *this; }
        Marker& NotSaved() { e_->notSaved = true; return *this; }
        // Values that cannot work are corrected at creation, with a warning: above max the field
        // takes max, below min (or not finite) `fallback`. Declared here once, not checked by hand.
        Marker& Range(double min, double max, double fallback) {
            e_->hasRange = true;
            e_->rangeMin = min;
            e_->rangeMax = max;
            e_->fallback = fallback;
            return *this;
        }
        Marker& AtLeast(double min, double fallback) {
            return Range(min, std::numeric_limits<double>::infinity(), fallback);
        }

    private:
        Entry* e_;
    };

    // Numbers: int, enums, float and double are checked for 0 and < 0; other widths and bools are
    // listed but not checked.
    template <class T>
    Marker Field(const char* name, T& value) {
        Entry& e = Add(name);
        if constexpr (std::is_same_v<T, int> || std::is_enum_v<T> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double>) {
            e.kind = Kind::Number;
            e.number = [&value] { return static_cast<double>(value); };
            e.setNumber = [&value](double v) { value = static_cast<T>(v); };
        } else if constexpr (std::is_same_v<T, std::string>) {
            e.kind = Kind::Text;
            e.isEmpty = [&value] { return value.empty(); };
        } else if constexpr (std::is_pointer_v<T>) {
            e.kind = Kind::Reference;
            e.isNull = [&value] { return value == nullptr; };
            using P = std::remove_cv_t<std::remove_pointer_t<T>>;
            if constexpr (std::is_base_of_v<CheckedComponent, P>)
                e.initLinked = [&value] { InitLinked(value); };
        } else if constexpr (IsSharedPtr<T>::value) {
            e.kind = Kind::Reference;
            e.isNull = [&value] { return value == nullptr; };
        } else if constexpr (IsVector<T>::value) {
            e.kind = Kind::List;
            e.isEmpty = [&value] { return value.empty(); };
            using V = typename T::value_type;
            if constexpr (std::is_pointer_v<V> || IsSharedPtr<V>::value) {
                e.hasNullElement = [&value] {
                    for (const auto& v : value)
                        if (v == nullptr) return true;
                    return false;
                };
                if constexpr (std::is_pointer_v<V>) {
                    using P = std::remove_cv_t<std::remove_pointer_t<V>>;
                    if constexpr (std::is_base_of_v<CheckedComponent, P>)
                        e.initLinked = [&value] {
                            for (auto* v : value) InitLinked(v);
                        };
                }
            }
        }
        return Marker(e);
    }

    // Component types this class needs on its own object (up to three per call).
    template <class A, class B = void, class C = void>
    void Requires() {
        AddRequirement<A>();
        if constexpr (!std::is_void_v<B>) AddRequirement<B>();
        if constexpr (!std::is_void_v<C>) AddRequirement<C>();
    }

    // A field linked at set-up to the component of its type on the same object (when that type is
    // required).
    template <class T>
    void AutoLink(const char* name, T*& field) {
        links_.push_back({name, std::type_index(typeid(T)), [&field](Object& o) {
                              field = o.GetComponent<T>();
                              return field != nullptr;
                          }});
    }
    // A list field linked to all components of its type on the same object.
    template <class T>
    void AutoLink(const char* name, std::vector<T*>& field) {
        links_.push_back({name, std::type_index(typeid(T)), [&field](Object& o) {
                              field = o.GetComponents<T>();
                              return !field.empty();
                          }});
    }

    struct Requirement {
        std::type_index type;
        std::string typeName;
    };
    struct Link {
        std::string name;
        std::type_index type;
        std::function<bool(Object&)> link;  // false when nothing was found
    };

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Requirement>& requirements() const { return requirements_; }
    const std::vector<Link>& links() const { return links_; }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

    template <class T>
    void AddRequirement();
    static void InitLinked(const CheckedComponent* c);
    static std::string ShortTypeName(const std::type_info& t);

    Entry& Add(const char* name) {
        entries_.push_back(Entry{});
        entries_.back().name = name;
        return entries_.back();
    }

    std::vector<Entry> entries_;
    std::vector<Requirement> requirements_;
    std::vector<Link> links_;
};

template <class T>
void SettingsDeclaration::AddRequirement() {
    requirements_.push_back({std::type_index(typeid(T)), ShortTypeName(typeid(T))});
}
