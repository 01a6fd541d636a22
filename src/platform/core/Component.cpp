#include "Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Object.h"
#include "Scene.h"

Scene& Component::scene() const { return *object_->scene(); }
Engine& Component::engine() const { return object_->scene()->engine(); }

bool Component::isActiveAndEnabled() const { return enabled && object_ && object_->activeInHierarchy(); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (object_ && object_->scene()) object_->scene()->MarkStructureChanged();
    if (!object_ || !object_->scene() || !object_->scene()->isAwake() || !awoken_) return;
    const bool should = isActiveAndEnabled();
    if (should != participating_) {
        participating_ = should;
        should ? OnEnable() : OnDisable();
    }
}
