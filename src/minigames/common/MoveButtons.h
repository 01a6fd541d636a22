#pragma once
// One button per player for the climbing minigames, in the player's colour, hung under the camera
// object so it keeps its place on the screen while the view rises. A touched sprite is matched to
// its player; a dead player's button is hidden and no longer matches anything. Each carries its
// seat's mark while marks are shown.
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

class Object;
class Scene;
class SpriteRenderer;

class MoveButtons {
public:
    // The first three along the bottom, a fourth up on the right, players 5 and 6 half-way up the
    // sides; relative to the view centre. Another count logs and gives the origin for everyone.
    static std::vector<Vector3> CalculateMoveButtonsPositons(int numPlayers);

    // One copy of `prefab` per position, named namePrefix + (player + 1), under `parent`.
    void Create(Scene& scene, const Object* prefab, Object& parent, const std::vector<Vector3>& positions,
                const std::string& namePrefix);
    void ShowAll();
    void Hide(int player);
    // The player whose shown button is `touched`, or -1.
    int PlayerOf(const SpriteRenderer* touched) const;
    bool IsButton(const Object* object) const;
    const std::vector<SpriteRenderer*>& buttons() const { return buttons_; }

private:
    std::vector<SpriteRenderer*> buttons_;
};
