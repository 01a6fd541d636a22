/*
 * Records the tiles' built sizes once in Start, then on every Update picks the canvas reference
 * from the window's shape, narrows the title and sets the scale of both grids. Each scale is
 * applied to the recorded sizes, not the current ones, so repeated turns of the window do not add
 * up. The tiles must exist before Start runs and outlive this component, because the records hold
 * raw pointers to their parts. Until Start has run and a canvas is set, Update does nothing.
 */
#include "StartScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "FlowGrid.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// FitScale tries scales this far apart, so its result can lie up to one step below the true
// largest fit.
constexpr float kScaleStep = 0.02f;

// The tolerance keeps float rounding from causing a fresh layout write every frame.
bool Differs(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) > 0.01f || std::fabs(a.y - b.y) > 0.01f; }
} // namespace

// Tries scales downwards and returns the first that fits. Six 100 x 100 tiles, spacing 10, padding
// 10, area 360 x 480, maxScale 1.5: at 1.5 two columns give three rows, 450 + 20 + 20 = 490, too
// tall; 1.48 needs 484; 1.46 needs 478 and is returned.
float StartScreenLayout::FitScale(int count, Vector2 item, Vector2 spacing, float padding, Vector2 area,
                                  float maxScale) {
    if (count <= 0 || item.x <= 0 || item.y <= 0) return 1;
    for (float s = maxScale; s > 1; s -= kScaleStep) {
        const float w = item.x * s, h = item.y * s;
        // n columns have only n - 1 gaps, so one spacing is added to the room before dividing by
        // width plus spacing.
        const int columns = static_cast<int>(std::floor((area.x - 2 * padding + spacing.x) / (w + spacing.x)));
        // A tile wider than the area may still fit at a smaller scale; skipping also keeps the
        // next line from dividing by zero.
        if (columns < 1) continue;
        // Rounds up: 7 tiles in 3 columns take 3 rows.
        const int rows = (count + columns - 1) / columns;
        if (rows * h + (rows - 1) * spacing.y + 2 * padding <= area.y) return s;
    }
    return 1;
}

// Goes one level below each tile; anything deeper is not recorded and keeps its size. Clearing
// first lets a second call start afresh instead of listing parts twice.
void StartScreenLayout::Capture(const TileGrid& g, Captured& c) const {
    c.parts.clear();
    c.item = {0, 0};
    c.count = 0;
    if (!g.grid) return;
    const Object& grid = *g.grid->object();
    for (int i = 0; i < grid.childCount(); ++i) {
        Object& tile = *grid.GetChild(i);
        auto* rt = tile.GetComponent<RectTransform>();
        if (!rt) continue;
        ++c.count;
        // Width and height are maximised separately: tiles of 100 x 80 and 90 x 120 give 100 x
        // 120, which no single tile need have.
        c.item = {std::max(c.item.x, rt->sizeDelta().x), std::max(c.item.y, rt->sizeDelta().y)};
        c.parts.push_back({.rect = rt, .size = rt->sizeDelta(), .tile = true});
        for (int k = 0; k < tile.childCount(); ++k) {
            Object& part = *tile.GetChild(k);
            Part p;
            p.rect = part.GetComponent<RectTransform>();
            if (!p.rect) continue;
            p.size = p.rect->sizeDelta();
            p.position = p.rect->anchoredPosition();
            p.image = part.GetComponent<Image>();
            p.cornerRadius = p.image ? p.image->cornerRadius : 0;
            p.text = part.GetComponent<Text>();
            p.fontSize = p.text ? p.text->fontSize : 0;
            c.parts.push_back(p);
        }
    }
}

void StartScreenLayout::ScaleParts(const Captured& c, float s) {
    for (const Part& p : c.parts) {
        // Parts stretched over their tile (sizeDelta 0) follow it by themselves.
        const Vector2 size{p.size.x * s, p.size.y * s};
        if (Differs(p.rect->sizeDelta(), size)) p.rect->SetSizeDelta(size);
        if (!p.tile && Differs(p.rect->anchoredPosition(), p.position * s)) p.rect->SetAnchoredPosition(p.position * s);
        if (p.image) p.image->cornerRadius = p.cornerRadius * s;
        // Font sizes are whole numbers, so 14 at scale 1.46 (20.44) becomes 20.
        if (p.text) p.text->fontSize = static_cast<int>(std::lround(static_cast<float>(p.fontSize) * s));
    }
}

// In landscape the scale stays 1, which puts the built sizes back after a portrait spell.
// `applied` remembers the scale now in place, so the parts are touched only when it changes.
float StartScreenLayout::Arrange(const TileGrid& g, const Captured& c, bool portrait, float& applied) {
    if (!g.grid) return 1;
    auto* own = g.grid->object()->GetComponent<RectTransform>();
    float s = 1;
    if (portrait && canvas) {
        Vector2 area;
        if (g.area) {
            area = g.area->size();
        } else {
            // The room between the top bar and the bottom, centred on the grid's anchors.
            const Vector2 canvasSize = canvas->object()->GetComponent<RectTransform>()->size();
            const float anchorY = own->anchorMin.y * canvasSize.y;
            // The grid grows equally both ways from its anchor, so the tighter side decides. On a
            // canvas 640 high with a top bar of 60 and the anchor at 320, 260 lies above and 320
            // below: half is 252 and the area 504 high.
            const float half = std::min(canvasSize.y - topBar - anchorY, anchorY) - 8;
            area = {own->size().x, 2 * half};
        }
        s = FitScale(c.count, c.item, g.grid->spacing, g.grid->padding, area, g.maxScale);
    }
    // The parts are scaled before the rows are measured below, since the row height depends on the
    // tiles' new size.
    if (std::fabs(s - applied) > 1e-4f) {
        ScaleParts(c, s);
        applied = s;
    }
    if (!g.area && own) {
        // An area of its own: as tall as its rows at this scale, in landscape too. The height as
        // built would fight the grid's own fit to its rows, so a tile wrapping to a further row
        // jumped between two places every frame and a press on it came up elsewhere.
        const float rows = g.grid->Arrange();
        if (std::fabs(own->sizeDelta().y - rows) > 0.01f) {
            own->offsetMin.y = -rows / 2;
            own->offsetMax.y = rows / 2;
        }
    }
    return s;
}

void StartScreenLayout::Start() {
    Capture(launcher, launcherParts_);
    Capture(settings, settingsParts_);
    started_ = true;
}

void StartScreenLayout::Update() {
    if (!started_ || !canvas) return;
    const Vector2 screen = engine().screenSize();
    // A square window counts as landscape.
    const bool portrait = screen.y > screen.x;
    const Vector2 reference = portrait ? kPortraitReference : kLandscapeReference;
    if (Differs(canvas->referenceResolution, reference)) canvas->referenceResolution = reference;
    portrait_ = portrait;
    if (title) {
        const float canvasWidth = portrait ? reference.x : kLandscapeReference.x;
        // std::clamp needs titleMaxWidth to be at least the lower bound of 40, so it must be set
        // whenever title is.
        const float width = std::clamp(canvasWidth - titleLeft - titleRightReserve, 40.f, titleMaxWidth);
        if (std::fabs(title->sizeDelta().x - width) > 0.01f) title->SetSizeDelta({width, title->sizeDelta().y});
    }
    Arrange(launcher, launcherParts_, portrait, launcherScale_);
    Arrange(settings, settingsParts_, portrait, settingsScale_);
}
