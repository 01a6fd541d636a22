/*
 * Gives components access to their scene, readable class names and a switch that sends OnEnable
 * and OnDisable.
 */
#include "Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Object.h"
#include "Scene.h"

// Valid only while the component sits on an object that is in a scene; neither pointer is checked.
Scene& Component::scene() const { return *object_->scene(); }
Engine& Component::engine() const { return object_->scene()->engine(); }

bool Component::isActiveAndEnabled() const { return enabled && object_ && object_->activeInHierarchy(); }

std::string Component::TypeName() const { return ClassNameOf(typeid(*this)); }

std::string Component::ClassNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop namespaces, but not inside template arguments.
    const size_t angle = name.find('<');
    // Searching backwards from the angle bracket turns "ui::List<core::Item>" into
    // "List<core::Item>".
    const size_t colons = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (object_ && object_->scene()) object_->scene()->MarkStructureChanged();
    if (!object_ || !object_->scene() || !object_->scene()->isAwake() || !awoken_) return;
    const bool should = isActiveAndEnabled();
    if (should != participating_) {
        // Stored before the callback, so a SetEnabled call made inside it compares with the new
        // state. On an inactive object nothing differs and no callback is sent.
        participating_ = should;
        should ? OnEnable() : OnDisable();
    }
}
