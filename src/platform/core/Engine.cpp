/*
 * Runs the frame loop for one scene at a time: Tick advances time, physics steps, updates and
 * scene changes, and Render draws the active renderables in sorted order. Scene changes requested
 * during a tick wait until its end, so the running scene is not replaced while its own code is
 * executing. BuildScene only fills a scene; Activate retires the old one and wakes the new.
 */
#include "Engine.h"

#include <algorithm>
#include <limits>

#include "Camera.h"
#include "Log.h"
#include "Random.h"
#include "Renderable.h"
#include "Renderer.h"
#include "SceneRegistry.h"

Engine::Engine(EngineOptions options) : screenSize_(options.screenSize), dpi_(options.dpi) {
    Random::Seed(options.seed);
    sortBuffer_.reserve(256);
}

Engine::~Engine() {
    // Scene objects go before the services they may use.
    if (scene_) scene_->Shutdown(false);
    scene_.reset();
    services_.clear();
}

void Engine::Tick(float dt) {
    if (dt < 0) dt = 0;
    inTick_ = true;
    // Cleared at the start, so a request made during this tick is still set when StillSeconds is
    // asked afterwards.
    frameRequested_ = false;
    time_.deltaTime = dt;
    time_.time += dt;
    time_.timeSinceSceneLoad += dt;
    ++time_.frameCount;
    input_.BeginFrame();

    if (scene_) {
        if (Camera* cam = scene_->MainCamera()) cam->Fit(screenSize_);
        scene_->RunPreUpdate();

        // Fixed steps from an accumulator; a long frame runs at most a few steps and drops the rest,
        // so one slow frame never snowballs into slower ones.
        fixedAccumulator_ += dt;
        const float step = time_.fixedDeltaTime;
        int steps = 0;
        // The small tolerance keeps rounding from delaying a step that is due. It can leave the
        // accumulator just below zero, which is corrected after the loop.
        while (fixedAccumulator_ + 1e-6f >= step && steps < kMaxFixedStepsPerFrame) {
            scene_->RunFixedStep(step);
            fixedAccumulator_ -= step;
            ++steps;
        }
        // At the limit at most one step of backlog is kept: with steps of 0.02, a remaining 0.2
        // becomes 0.02.
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

        scene_->RunUpdate();
        scene_->RunDueInvokes(time_.time);
        scene_->FlushDestroys();
        scene_->RunPostUpdate();
    }
    for (auto& s : services_) s.service->EndFrame();

    AdvanceLoad();
    if (!immediateLoad_.empty()) {
        std::string name;
        // Emptied before building, so a LoadScene call from the builder or from Awake is kept for
        // the next tick instead of being lost.
        name.swap(immediateLoad_);
        if (auto next = BuildScene(name)) Activate(std::move(next));
    }
    inTick_ = false;
}

// Returns how long the picture can stay without a tick: 0 when something needs the next frame,
// infinity without a scene, otherwise the time until the next invoke is due.
float Engine::StillSeconds() const {
    if (frameRequested_ || pendingLoad_ || !immediateLoad_.empty()) return 0;
    if (input_.touchCount() > 0 || input_.GetMouseButton()) return 0;
    if (!scene_) return std::numeric_limits<float>::infinity();
    if (!scene_->ExtensionsStill()) return 0;
    return std::max(0.f, scene_->NextInvokeDue() - time_.time);
}

std::unique_ptr<Scene> Engine::BuildScene(const std::string& name) {
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) {
        Log::Error("Scene \"" + name + "\" is not registered");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name, this);
    (*builder)(*scene);
    return scene;
}

void Engine::Activate(std::unique_ptr<Scene> next) {
    std::vector<std::unique_ptr<Object>> persistent;
    // The old scene hands over its persistent objects before it is destroyed, and the new scene
    // adopts them before it wakes. `next` must not be null.
    if (scene_) persistent = scene_->Shutdown(true);
    scene_.reset();
    scene_ = std::move(next);
    scene_->AdoptPersistent(std::move(persistent));
    time_.timeSinceSceneLoad = 0;
    fixedAccumulator_ = 0;
    // Fitted before Awake, so components waking up already see the final camera size and position.
    if (Camera* cam = scene_->MainCamera()) cam->Fit(screenSize_);
    scene_->Awake();
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
    // Only one load can be pending: a second request gets the running operation, even if it names
    // another scene.
    if (pendingLoad_) return pendingLoad_;
    if (!SceneRegistry::Find(name)) {
        Log::Error("Scene \"" + name + "\" is not registered");
        return nullptr;
    }
    pendingLoad_ = std::make_shared<SceneLoadOperation>(name);
    return pendingLoad_;
}

bool Engine::LoadScene(const std::string& name) {
    if (!SceneRegistry::Find(name)) {
        Log::Error("Scene \"" + name + "\" is not registered");
        return false;
    }
    if (inTick_) {
        immediateLoad_ = name;
        return true;
    }
    auto next = BuildScene(name);
    Activate(std::move(next));
    return true;
}

void Engine::AdvanceLoad() {
    if (!pendingLoad_) return;
    auto& op = *pendingLoad_;
    // The request frame ends; the scene is built at the end of the next one, then shown one frame
    // later, so a loading panel has frames to show its progress in.
    switch (op.stage_++) {
    case 0: op.progress_ = 0.1f; break;
    case 1:
        op.built_ = BuildScene(op.sceneName_);
        op.progress_ = 0.9f;
        break;
    default: {
        // The scene is moved out first because the reset may destroy `op`. Resetting before
        // Activate also lets the new scene's Awake start another load.
        auto built = std::move(op.built_);
        op.progress_ = 1;
        op.done_ = true;
        pendingLoad_.reset();
        if (built) Activate(std::move(built));
        break;
    }
    }
}

void Engine::Render(Renderer& renderer) {
    Camera* cam = scene_ ? scene_->MainCamera() : nullptr;
    if (!scene_) {
        renderer.Clear(Color::Black());
        return;
    }
    const Vector2 out = renderer.OutputSize();
    sortBuffer_.clear();
    uint32_t index = 0;
    for (Component* c : scene_->ActiveComponents()) {
        auto* r = dynamic_cast<const Renderable*>(c);
        if (!r) continue;
        // Key: space, then sort key (biased to unsigned), then scene order.
        const uint64_t space = r->Space() == RenderSpace::Screen ? 1 : 0;
        // Adding 2^30 makes negative keys sort first: -5 becomes 1073741819, below the 1073741824
        // of key 0. Order holds for sort keys from -2^30 to 2^30 - 1.
        const uint64_t key = static_cast<uint64_t>(static_cast<int64_t>(r->SortKey()) + (1ll << 30)) & 0x7FFFFFFF;
        // Space is the top bit, so world items come before screen items. The index in the low 32
        // bits makes each key unique, so the unstable sort still keeps scene order among equals.
        sortBuffer_.emplace_back((space << 63) | (key << 32) | index++, r);
    }
    std::sort(sortBuffer_.begin(), sortBuffer_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const RenderContext ctx{renderer, cam, out};
    // Under an opaque full-screen panel nothing shows: start with the topmost such panel.
    size_t first = sortBuffer_.size();
    while (first > 0 && !sortBuffer_[first - 1].second->CoversOutput(ctx)) --first;
    // Zero means no covering panel was found, so the background is cleared and everything is
    // drawn. Otherwise `first` is one past the panel and steps back to it; no clear is needed.
    if (first == 0) renderer.Clear(cam ? cam->backgroundColor : Color::Black());
    else --first;
    for (size_t i = first; i < sortBuffer_.size(); ++i) {
        const Renderable* r = sortBuffer_[i].second;
        if (r->Space() == RenderSpace::World && !cam) continue;
        r->Draw(ctx);
    }
    // Lifts a clip that a Draw may have left set, so it does not carry over to later drawing.
    renderer.SetClip(std::nullopt);
}
