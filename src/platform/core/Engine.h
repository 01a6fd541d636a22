#pragma once
// The headless heart of the game: the clock, the input state, the active scene, scene loading and the
// program-wide services. A backend feeds input, calls Tick with the frame time and, when it shows
// anything, Render. Tests and benchmarks drive Tick with a fixed dt and no backend at all.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "EngineService.h"
#include "Input.h"
#include "Scene.h"
#include "Time.h"

class Renderer;
class Renderable;

// A pending asynchronous scene load. Progress advances over the following frames; the new scene
// replaces the current one at the end of the frame in which the load completes.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string name) : sceneName_(std::move(name)) {}
    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    int stage_ = 0;
    std::unique_ptr<Scene> built_;
};

struct EngineOptions {
    Vector2 screenSize{1280, 720};
    float dpi = 96;
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame, in this order:
    //  1. input sampled (raw events since the last frame become this frame's touches and keys);
    //  2. the active scene's PreUpdate (interface presses);
    //  3. fixed steps due (0.02 s each, backlog capped): FixedUpdate of components, then the physics
    //     step with its contacts delivered after the step;
    //  4. Update of every active component in scene order (Start first, once);
    //  5. delayed routines that are due;
    //  6. deferred destroys;
    //  7. PostUpdate (interface layout), services' EndFrame;
    //  8. a scene load that completed replaces the active scene.
    // Rendering is separate (Render) and changes no game state.
    void Tick(float dt);
    void Render(Renderer& renderer);

    // For a windowed run, which need not tick while nothing changes: how many seconds the game may
    // wait for input before it needs its next frame. 0 while something runs by itself (a scene load,
    // a physics body awake, a finger or button held, a frame requested this frame); else the time
    // until the next delayed routine is due, infinity when none is. Changes an Update makes to what
    // is shown are seen by the loop itself (it compares what each frame would draw, see FrameGate);
    // what is not drawn but must keep frames coming (a countdown shown only at its end, say) calls
    // RequestFrame from its Update.
    float StillSeconds() const;
    // Asks for the next frame to be ticked at once, whatever else is still. Lasts one frame.
    void RequestFrame() { frameRequested_ = true; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Scene* activeScene() const { return scene_.get(); }

    // Starts an asynchronous load; an unknown scene logs an error and returns null. While a load is
    // pending, another request replaces nothing and returns the pending one.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates a scene now (start-up, tests). Inside Tick it takes effect at the end of
    // the frame. Returns false for an unknown scene.
    bool LoadScene(const std::string& name);
    bool isLoading() const { return pendingLoad_ != nullptr; }

    // Screen in pixels and its density; the backend keeps them current.
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    float dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }

    template <class T>
    T& Service() {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.service);
        auto svc = std::make_unique<T>(*this);
        T& ref = *svc;
        services_.push_back({std::type_index(typeid(T)), std::move(svc)});
        return ref;
    }
    template <class T>
    T* FindService() const {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.service.get());
        return nullptr;
    }

    static constexpr int kMaxFixedStepsPerFrame = 5;

private:
    struct ServiceSlot {
        std::type_index type;
        std::unique_ptr<EngineService> service;
    };
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    void Activate(std::unique_ptr<Scene> next);
    void AdvanceLoad();

    Time time_;
    Input input_;
    std::unique_ptr<Scene> scene_;
    std::shared_ptr<SceneLoadOperation> pendingLoad_;
    std::string immediateLoad_;
    bool inTick_ = false;
    bool frameRequested_ = false;
    float fixedAccumulator_ = 0;
    Vector2 screenSize_;
    float dpi_;
    std::vector<ServiceSlot> services_;
    std::vector<std::pair<uint64_t, const Renderable*>> sortBuffer_;
};
