/*
 * Loads the saved cup when the scene awakes and builds the interface that fits its state: result
 * and final table for a finished cup, running table and next minigame for an unfinished one, a
 * plain label when there is none. The Build methods read cup_ without checking it, so they may run
 * only while it holds a cup. Go writes the cup back before it leaves, so the file carries the
 * state on to the next scene.
 */
#include "CupStandingsScreen.h"

#include <algorithm>
#include <string>

#include "framework/CupFile.h"
#include "framework/GUITheme.h"
#include "framework/MinigameSceneSkeleton.h"
#include "framework/NamedResultMessage.h"
#include "framework/PlayerMarks.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/system/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/PlayersColors.h"

namespace {
using Skeleton = MinigameSceneSkeleton;

// Labels shrink to their rect when a text is too long and let presses through to whatever lies
// beneath.
Text& AddLabel(Object& parent, const std::string& name, const std::string& text, int size, const UiRect& rect,
               TextAnchor alignment = TextAnchor::MiddleLeft) {
    return UiBuilder::AddText(parent, {.name = name, .rect = rect, .text = text, .fontSize = size,
                                       .alignment = alignment, .bestFit = true, .raycastTarget = false});
}

// Only a gain needs its sign added: 3 gives "+3", 0 gives "0", and -2 brings its own minus.
std::string Signed(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }
} // namespace

void CupStandingsScreen::OnAwake() {
    Object* root = scene().Find("Canvas");
    cup_ = CupFile::Load();
    if (root && cup_) {
        // The file is deleted only after the result is built, and cup_ keeps its copy. Opening the
        // scene again then finds no cup, so a one-player total is not offered as a record twice.
        if (cup_->IsFinished()) {
            if (cup_->numPlayers == 1) BuildOnePlayerResult(*root);
            else BuildPodium(*root);
            BuildTable(*root, true);
            Log::Info("Cup finished");
            CupFile::Delete();
        } else {
            BuildTable(*root, false);
            BuildNext(*root);
        }
    } else if (root) {
        AddLabel(*root, "LabelNoCup", Localization::Translate("CUP_TITLE") + ": -", 22,
                 UiRect::Centered({0, 0}, {400, 60}), TextAnchor::MiddleCenter);
    }
    Game::OnAwake();
    // The icons of the interface's buttons are drawn in the theme's icon colour.
    for (const char* name : {"ButtonCupMenu", "ButtonCupGo"})
        if (Object* o = scene().Find(name); o && o->GetChild(0))
            o->GetChild(0)->GetComponent<Image>()->color = GUITheme::CurrentTheme().btnImageColor;
    // The loading panel stays over the table added after it.
    if (Object* loading = scene().Find("PanelLoading"); loading && loading->parent())
        loading->SetSiblingIndex(static_cast<int>(loading->parent()->children().size()) - 1);
}

void CupStandingsScreen::BuildTable(Object& root, bool final) {
    const Cup& c = *cup_;
    // Both numbers are filled into the translated title one after the other: after two of five
    // minigames, $PLAYED becomes 2 and $COUNT becomes 5.
    const std::string title =
        final ? Localization::Translate("CUP_FINAL_TITLE")
              : Localization::ReplacePlaceholder(
                    Localization::ReplacePlaceholder(Localization::Translate("CUP_STANDINGS_TITLE"), "$PLAYED",
                                                     std::to_string(c.played)),
                    "$COUNT", std::to_string(c.minigames.size()));
    AddLabel(root, "LabelCupTitle", title, 22, UiRect::Between({0, 1}, {1, 1}, {60, -52}, {-60, -8}),
             TextAnchor::MiddleCenter);
    Object& table = root.scene()->CreateObject("CupTable", &root);
    // Left half on the way, a band under the podium at the end.
    UiBuilder::Place(table, final && c.numPlayers > 1 ? UiRect::At({0.5f, 0}, {0, 8}, {580, 36.f * 2})
                                                      : UiRect::At({0, 1}, {24, -64}, {300, 36.f * 6}));
    const auto order = c.Ranking();
    // In the final band a row is 72 / 3 = 24 high, so two rows take 48 of its 72. Otherwise rows
    // are 34 high, and six take 204 of the table's 216.
    const float rowHeight = final && c.numPlayers > 1 ? 36.f * 2 / 3 : 34.f;
    for (size_t k = 0; k < order.size(); ++k) {
        // Seats count from 0, while object names count from 1: seat 0 gets "CupRow1".
        const int seat = order[k];
        const std::string n = std::to_string(seat + 1);
        Object& row = root.scene()->CreateObject("CupRow" + n, &table);
        // At the end the rows stand side by side in three columns of two.
        const float x = final && c.numPlayers > 1 ? 196.f * static_cast<float>(k / 2) : 0.f;
        // With six seats k / 2 gives the columns 0, 0, 1, 1, 2, 2 and k % 2 the row within each.
        // The last column starts at 392 and ends at 572, inside the band's 580.
        const float y = -rowHeight * static_cast<float>(final && c.numPlayers > 1 ? k % 2 : k);
        UiBuilder::Place(row, UiRect::At({0, 1}, {x, y}, {180, rowHeight}));
        // The place comes from PlaceOf and not from k, because seats with a shared place still get
        // separate rows.
        AddLabel(row, "CupPlace" + n, std::to_string(c.PlaceOf(seat)) + ".", 16, UiRect::At({0, 0.5f}, {0, 0}, {26, rowHeight}));
        PlayerMarks::ShowMark(row, seat, UiRect::At({0, 0.5f}, {26, 0}, {16, 16}));
        AddLabel(row, "CupSeat" + n, NamedResultMessage::SeatLabel(seat), 16, UiRect::At({0, 0.5f}, {46, 0}, {86, rowHeight}));
        if (!final) AddLabel(row, "CupLast" + n, Signed(c.lastPoints[static_cast<size_t>(seat)]), 14,
                             UiRect::At({0, 0.5f}, {176, 0}, {40, rowHeight}), TextAnchor::MiddleRight);
        // Without the column for the last points the total moves left and ends at 176, within the
        // row's 180. On the way it starts at 226, to the right of the last points, which end at
        // 216.
        AddLabel(row, "CupTotal" + n, std::to_string(c.totals[static_cast<size_t>(seat)]), 18,
                 UiRect::At({0, 0.5f}, {final ? 132.f : 226.f, 0}, {44, rowHeight}), TextAnchor::MiddleRight);
    }
}

void CupStandingsScreen::BuildNext(Object& root) {
    const std::string next = cup_->NextMinigame();
    Object& box = root.scene()->CreateObject("CupNext", &root);
    // From the top of the 240 units the icon takes 0 to 96, the name 100 to 140 and the button 180
    // to 232, so none of them overlap.
    UiBuilder::Place(box, UiRect::At({1, 0.5f}, {-24, 0}, {260, 240}));
    UiBuilder::AddImage(box, {.name = "CupNextIcon", .rect = UiRect::At({0.5f, 1}, {0, 0}, {96, 96}),
                              .sprite = SpriteCache::Svg("minigames/" + next + ".svg", {1, 1}, 192),
                              .preserveAspect = true, .raycastTarget = false});
    const std::string& name = Localization::Translate("MINIGAME_" + next);
    AddLabel(box, "CupNextName", Localization::ReplacePlaceholder(Localization::Translate("CUP_NEXT"), "$MINIGAME", name), 18,
             UiRect::At({0.5f, 1}, {0, -100}, {260, 40}), TextAnchor::MiddleCenter);
    Object& go = Skeleton::IconButton(*root.scene(), box, "ButtonCupGo", "ui/button_start.svg", {0.5f, 0}, {0, 8}, {120, 52});
    go.GetComponent<Button>()->onClick.AddListener([this] { Go(); });
}

void CupStandingsScreen::BuildPodium(Object& root) {
    const Cup& c = *cup_;
    Object& podium = root.scene()->CreateObject("CupPodium", &root);
    UiBuilder::Place(podium, UiRect::At({0.5f, 1}, {0, -60}, {420, 200}));
    const auto order = c.Ranking();
    // Second left, first in the middle, third right; a step's height follows the seat's place, so
    // seats that share a place stand equally high.
    const float xs[] = {0, -140, 140};
    // A cup with two players gets two steps. The position follows the rank k, which differs even
    // for tied seats, so two seats never stand on the same spot.
    for (size_t k = 0; k < std::min<size_t>(3, order.size()); ++k) {
        const int seat = order[k];
        const int place = c.PlaceOf(seat);
        const float height = place == 1 ? 90.f : place == 2 ? 64.f : 42.f;
        const std::string n = std::to_string(seat + 1);
        Object& step = Skeleton::Panel(*root.scene(), podium, "CupPodiumStep" + n, {0.5f, 0}, {xs[k], 0}, {120, height}, 6);
        step.GetComponent<Image>()->color = PlayersColors::GetColorOfPlayer(seat);
        AddLabel(step, "CupPodiumPlace" + n, std::to_string(place), 28, UiRect::Fill(4), TextAnchor::MiddleCenter);
        // The name and mark sit beside the step in the tree, not inside it, and start 4 above its
        // top. Over the highest step they end at 90 + 4 + 52 = 146 of the podium's 200.
        Object& top = root.scene()->CreateObject("CupPodiumSeat" + n, &podium);
        UiBuilder::Place(top, UiRect::At({0.5f, 0}, {xs[k], height + 4}, {130, 52}));
        PlayerMarks::ShowMark(top, seat, UiRect::At({0.5f, 1}, {0, 0}, {22, 22}));
        AddLabel(top, "CupPodiumName" + n, NamedResultMessage::SeatLabel(seat), 18,
                 UiRect::At({0.5f, 0}, {0, 0}, {130, 28}), TextAnchor::MiddleCenter);
    }
}

// Bests are looked up by cup length, so a total is compared only with cups of as many minigames. A
// cup without totals counts as 0.
void CupStandingsScreen::BuildOnePlayerResult(Object& root) {
    const int length = static_cast<int>(cup_->minigames.size());
    const int total = cup_->totals.empty() ? 0 : cup_->totals[0];
    // Read before the new total is offered, and shown only when that offer sets no record.
    const int best = CupFile::BestOnePlayerTotal(length);
    const bool record = CupFile::OfferOnePlayerTotal(length, total);
    const std::string text =
        record ? Localization::ReplacePlaceholder(Localization::Translate("CUP_NEW_BEST_TOTAL"), "$SCORE", std::to_string(total))
               : Localization::ReplacePlaceholder(Localization::Translate("CUP_BEST_TOTAL"), "$SCORE", std::to_string(best));
    AddLabel(root, "CupOnePlayerResult", text, 24, UiRect::At({1, 0.5f}, {-24, 0}, {280, 60}), TextAnchor::MiddleCenter);
}

void CupStandingsScreen::Go() {
    // The loading check makes a second press harmless while the next scene is already on its way.
    if (!cup_ || cup_->IsFinished() || isLoadingScene()) return;
    // The minigame is marked before saving, so the file names it if it is left unfinished. When
    // saving fails no scene is loaded, and the button can be pressed again.
    cup_->playing = cup_->NextMinigame();
    if (CupFile::Save(*cup_)) LoadScene(cup_->playing);
}

void CupStandingsScreen::ToMenu() { OnClosePressed(); }
