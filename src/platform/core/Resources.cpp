/*
 * Keeps a table of builders by name and runs each at most once, on the first Load that finds no
 * template yet.
 */
#include "Resources.h"

#include <map>
#include <memory>

#include "Scene.h"

namespace {
std::map<std::string, Resources::Builder>& Builders() {
    // Created on first call, so Register also works from other files' static initializers,
    // whatever their order.
    static std::map<std::string, Resources::Builder> builders;
    return builders;
}
} // namespace

bool Resources::Register(const std::string& name, Builder builder) {
    return Builders().emplace(name, std::move(builder)).second;
}

Scene& Resources::Holder() {
    static std::unique_ptr<Scene> holder = std::make_unique<Scene>("Resources", nullptr);
    return *holder;
}

Object* Resources::Load(const std::string& name) {
    Scene& holder = Holder();
    if (Object* t = holder.FindTemplate(name)) return t;
    auto it = Builders().find(name);
    if (it == Builders().end()) return nullptr;
    Object& root = holder.CreateTemplate(name);
    it->second(root);
    return &root;
}
