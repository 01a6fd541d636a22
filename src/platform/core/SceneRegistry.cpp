/*
 * Keeps one process-wide map from scene name to builder, which Add fills and Find and Names read.
 */
#include "SceneRegistry.h"

#include <map>

#include "Log.h"

namespace {
// Being a function-local static, the map is built on first use, so Add works from another file's
// static initialiser whatever the initialisation order.
std::map<std::string, SceneRegistry::Builder>& Table() {
    static std::map<std::string, SceneRegistry::Builder> table;
    return table;
}
} // namespace

bool SceneRegistry::Add(const std::string& name, Builder builder) {
    auto [it, inserted] = Table().emplace(name, std::move(builder));
    if (!inserted) Log::Error("Scene \"" + name + "\" is registered twice; keeping the first builder");
    return inserted;
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [n, b] : Table()) names.push_back(n);
    return names;
}
