#pragma once
// Lays a minigame's shared interface out for the window's shape. In a landscape window the root
// canvas keeps its 640 x 360 reference and everything stays as built; in a portrait one (a phone or
// a tablet held upright) it turns to 360 x 640, so the close button, the scores and the dialogs keep
// the size a finger and an eye need instead of shrinking to the window's width. There the dialogs
// narrow to the canvas, six scores stand in two rows, and the main camera keeps the field below the
// score row as far as the window's height allows. Every frame the round limit or best score is
// moved in from the right edge as far as a long number needs. Writes only on change.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class Camera;
class Canvas;
class Image;
class RectTransform;
class Text;

class MinigameInterfaceLayout : public ComponentBase<MinigameInterfaceLayout> {
public:
    // The landscape reference turned upright (MinigameSceneSkeleton builds for the landscape one).
    static constexpr Vector2 kPortraitReference{360, 640};
    // Between neighbouring scores, and in a portrait window between neighbours and between the two
    // rows six scores take there (a three-digit score is 34 wide).
    static constexpr float kScoreSpacing = 38, kPortraitScoreSpacing = 42, kPortraitScoreRowSpacing = 50;
    // The least room left between the round limit's number and the window's right edge.
    static constexpr float kEdgeMargin = 8;

    Canvas* canvas = nullptr;
    // False keeps the landscape reference in a portrait window too: for a minigame whose own
    // interface is tied to the world's units.
    bool followsPortrait = true;

    // Where score `index` of `count` stands, from where the first one stands (reference units,
    // under a top-left anchor).
    static Vector2 ScorePosition(int index, int count, bool portrait, Vector2 first);

    void Update() override;
    bool portrait() const { return portrait_; }

private:
    // An element's rect as built, to come back to.
    struct Built {
        std::string name;
        RectTransform* rect = nullptr;
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax, pivot;
    };
    void Capture();
    Built* Find(const std::string& name);
    void Apply(bool portrait);
    void PlaceForPortrait();
    void PlaceScores(bool portrait);
    void KeepLimitOffTheEdge();
    void KeepFieldBelowTheScoreRow();

    std::vector<Built> built_;
    std::vector<RectTransform*> scores_;
    Vector2 firstScoreAt_;
    Text* limitMessage_ = nullptr;
    RectTransform* limitImage_ = nullptr;
    RectTransform* close_ = nullptr;
    Camera* camera_ = nullptr;
    Vector2 limitMessageAt_, limitImageAt_;
    float limitShift_ = 0;
    bool captured_ = false, portrait_ = false;
};
