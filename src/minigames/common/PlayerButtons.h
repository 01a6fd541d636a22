#pragma once
// One coloured button per player, as the one-button arcade minigames give them: made from a template
// at the positions of a layout, found again under a finger, hidden with their dead piece and shown
// again for the next round. Each carries its seat's mark while marks are shown.
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

class Camera;
class Collider2D;
class Object;
class Scene;
class SpriteRenderer;

class PlayerButtons {
public:
    // The positions for `numPlayers` from a table whose entry k holds the layout of k + 1 players.
    // Another count logs "Unexpected number of players: " with it and puts every button at the origin.
    static std::vector<Vector3> PositionsFor(int numPlayers, const std::vector<std::vector<Vector3>>& byCount);

    // One copy of `prefab` per position, named namePrefix + player number, with the template's rotation
    // and the player's colour at the template's alpha. Without a template every slot stays empty.
    static std::vector<SpriteRenderer*> Create(Scene& scene, const Object* prefab, const std::vector<Vector3>& positions,
                                               const std::string& namePrefix);
    static void ShowAll(const std::vector<SpriteRenderer*>& buttons);
    // The player whose button is the frontmost sprite under the touch, or -1.
    static int PlayerAt(const std::vector<SpriteRenderer*>& buttons, const Camera* camera, Vector3 tapPos);
    // Whether `collider` is the touch area of one of the buttons.
    static bool IsAButton(const std::vector<SpriteRenderer*>& buttons, const Collider2D* collider);
};
