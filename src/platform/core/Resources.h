#pragma once
// The program's loadable resources: named template objects, built on first load by a registered
// builder and kept for the whole run in a scene of their own that never runs (its objects are never
// awake, updated or drawn). Shared data such as the themes and the shared sounds lives here.
#include <functional>
#include <string>

class Object;
class Scene;

class Resources {
public:
    using Builder = std::function<void(Object& templateRoot)>;
    static bool Register(const std::string& name, Builder builder);
    // The template named `name`, built on first use; null when nothing is registered under it.
    static Object* Load(const std::string& name);

private:
    static Scene& Holder();
};
