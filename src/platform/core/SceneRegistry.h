#pragma once
// Scene name -> builder. Each scene registers itself with one static line:
//   static const bool registered = SceneRegistry::Add("GameBombs", &BuildBombsScene);
// A builder fills a fresh, not yet awake scene; the engine wakes it when it becomes active.
#include <functional>
#include <string>
#include <vector>

class Scene;

class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    static bool Add(const std::string& name, Builder builder);
    static const Builder* Find(const std::string& name);
    static std::vector<std::string> Names();  // sorted
};
