#pragma once
// A component that draws. World renderables (sprites) are drawn first, ordered by sorting order, then
// screen renderables (the interface), ordered by their canvas's order; ties keep scene order.
#include "Component.h"
#include "Geometry.h"

class Renderer;
class Camera;

enum class RenderSpace { World, Screen };

struct RenderContext {
    Renderer& renderer;
    const Camera* camera;  // may be null: world renderables are then skipped
    Vector2 screenSize;
};

class Renderable : public Component {
public:
    Renderable() = default;
    Renderable(const Renderable&) = default;
    virtual RenderSpace Space() const = 0;
    // World: the sorting order. Screen: the order of the canvas the element is drawn on.
    virtual int SortKey() const = 0;
    virtual void Draw(const RenderContext& ctx) const = 0;
    // True when this draw paints every output pixel opaquely: what is drawn before it is then
    // skipped, since none of it would show.
    virtual bool CoversOutput(const RenderContext& /*ctx*/) const { return false; }
};
