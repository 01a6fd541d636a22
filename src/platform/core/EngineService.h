#pragma once
// A program-wide system owned by the engine (audio, the sprite cache), created on first use and kept
// across scene changes. Engine::Service<T>() creates it with T(Engine&).
class EngineService {
public:
    virtual ~EngineService() = default;
    // Once a frame, after the scene's PostUpdate.
    virtual void EndFrame() {}
};
