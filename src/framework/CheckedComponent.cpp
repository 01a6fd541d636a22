/*
 * Runs the set-up of a component: its declared fields are linked, then numbers out of range are
 * corrected, then the result is validated. InitCheckedComponent does this with a fresh
 * SettingsDeclaration that the subclass fills, and passes the request on to the rest of the
 * object's tree and to linked components. A flag on each component ends the resulting circle of
 * requests. Problems are logged and do not stop the set-up.
 */
#include "CheckedComponent.h"

#include <cmath>

#include <charconv>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace {
// A number in the shortest form that reads back to the same double ("5", "0.5", "-3").
std::string FormatNumber(double v) {
    // The shortest form of a double fits well within 64 characters, so the conversion cannot run
    // out of room. to_chars writes no terminating zero, hence the string is cut at res.ptr.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
} // namespace

std::string SettingsDeclaration::ShortTypeName(const std::type_info& t) { return Component::ClassNameOf(t); }

void SettingsDeclaration::InitLinked(const CheckedComponent* c) {
    if (c) const_cast<CheckedComponent*>(c)->InitCheckedComponent();
}

std::string CheckedComponent::Location() const {
    return TypeName() + " on object " + (object() ? object()->name() : std::string("?"));
}

void CheckedComponent::Awake() {
    if (CanBeAddedInRuntime()) {
        Log::Info(TypeName() + " can be added in runtime: its set-up checks are skipped");
    } else {
        InitCheckedComponent();
    }
    OnAwake();
}

void CheckedComponent::InitCheckedComponent() {
    if (!object()) return;
    SettingsDeclaration d;
    DeclareSettings(d);
    LinkFields(d);
    // The linking above is repeated on every call, the rest happens once. The flag must be set
    // before the tree is walked: two components on one object ask each other, and without it they
    // would recurse without end.
    if (isInitialized) return;
    isInitialized = true;
    CorrectFields(d);
    ValidateFields(d);

    // The set-up request to every component of this object and its descendants.
    std::vector<CheckedComponent*> tree;
    object()->GetComponentsInChildren(tree, true);
    for (CheckedComponent* c : tree)
        if (c != this) c->InitCheckedComponent();
    // The walk covers this object and its descendants; fields can point elsewhere, so what they
    // refer to is asked as well.
    for (const auto& e : d.entries())
        if (e.initLinked) e.initLinked();
}

void CheckedComponent::LinkFields(const SettingsDeclaration& d) {
    for (const auto& link : d.links()) {
        const auto& reqs = d.requirements();
        auto req = std::find_if(reqs.begin(), reqs.end(), [&](const auto& r) { return r.type == link.type; });
        if (req == reqs.end()) continue;  // only required types are linked
        if (!link.link(*object()))
            Log::Error("Component " + req->typeName + " is required by " + Location() +
                       " but the component is missing");
    }
}

// With a range of 1 to 10 and a fallback of 5, 12 becomes 10, while 0, NaN and infinity become 5.
// Both bounds are allowed values. Hidden and unsaved fields are corrected too, although
// ValidateFields skips them.
void CheckedComponent::CorrectFields(const SettingsDeclaration& d) const {
    for (const auto& e : d.entries()) {
        if (!e.hasRange || !e.number) continue;
        const double v = e.number();
        if (std::isfinite(v) && v >= e.rangeMin && v <= e.rangeMax) continue;
        const std::string range = std::isinf(e.rangeMax) ? "at least " + FormatNumber(e.rangeMin)
                                                         : "from " + FormatNumber(e.rangeMin) + " to " +
                                                               FormatNumber(e.rangeMax);
        // Too large: the largest that works; too small or not a number: the usual value.
        const double used = std::isfinite(v) && v > e.rangeMax ? e.rangeMax : e.fallback;
        Log::Warning(TypeName() + ": " + e.name + " is " + FormatNumber(v) + " but must be " + range +
                     ". Setting " + e.name + " to " + FormatNumber(used));
        e.setNumber(used);
    }
}

void CheckedComponent::ValidateFields(const SettingsDeclaration& d) const {
    const std::string loc = Location();
    for (const auto& e : d.entries()) {
        if (e.hidden || e.notSaved) continue;
        switch (e.kind) {
        case SettingsDeclaration::Kind::Number: {
            const double v = e.number();
            // Zero and negative are separate rules: -3 in a field that allows neither logs just
            // the second error.
            if (v == 0 && !e.canBeZero)
                Log::Error(e.name + " is " + FormatNumber(v) + " in " + loc +
                           ". It can't be 0. You should set it to something != 0 in the Inspector");
            if (v < 0 && !e.canBeNegative)
                Log::Error(e.name + " is " + FormatNumber(v) + " in " + loc +
                           ". It can't be < 0. You should set it to something >= 0 in the Inspector");
            break;
        }
        case SettingsDeclaration::Kind::Text:
            if (e.isEmpty() && !e.canBeEmpty)
                Log::Error(e.name + " is empty in " + loc + ". You should set some text for it in the Inspector");
            break;
        case SettingsDeclaration::Kind::Reference:
            if (e.isNull() && !e.canBeNull)
                Log::Error(e.name + " is null in " + loc + ". You should set it in the Inspector");
            break;
        case SettingsDeclaration::Kind::List:
            // An empty list that must be filled logs this error alone. hasNullElement may be
            // unset, so it is tested before it is called.
            if (e.isEmpty() && !e.canBeEmpty)
                Log::Error(e.name + " array empty in " + loc + ". Make sure you have filled the array in Inspector");
            else if (e.hasNullElement && e.hasNullElement() && !e.canHaveNullElements)
                Log::Error("A null element found in array " + e.name + " in " + loc +
                           ". Make sure you set up the links to all array elemens in Inspector");
            break;
        case SettingsDeclaration::Kind::Other: break;
        }
    }
}
