#pragma once
// The settings tile that shows or hides the players' marks; its icon shows the current choice,
// which also follows the theme while the player has not chosen, and so do the marks it keeps.
#include <memory>
#include <utility>
#include <vector>

#include "framework/CheckedComponent.h"
#include "platform/core/Sprite.h"

class Image;

class PlayerMarksSwitch : public ComponentBase<PlayerMarksSwitch, CheckedComponent> {
public:
    void Init(Image& icon, std::shared_ptr<const Sprite> shown, std::shared_ptr<const Sprite> hidden);
    // A mark kept shown or hidden, and in its seat's colour, with the choice.
    void Follow(Image& mark, int player);
    void Toggle();
    void Update() override { Refresh(); }

private:
    void Refresh();

    Image* icon_ = nullptr;
    std::shared_ptr<const Sprite> shown_, hidden_;
    std::vector<std::pair<Image*, int>> marks_;
};
