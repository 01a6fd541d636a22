/*
 * Checks picking sprites by screen position, the overlap test between sprite bounds, and the two
 * alpha helpers. The fixture builds a camera and small sprites in a scene, turns a world point
 * into a screen point with that camera, and hands both to the picking calls, so each test can
 * state its taps in world units. Picking goes through colliders, while the bounds test works on
 * sprites that have none.
 */
#include <memory>
#include <set>
#include <vector>

#include "ServicesSceneTest.h"
#include "platform/core/Camera.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "services/GFXUtils.h"

namespace {
class GFXUtilsTest : public ServicesSceneTest {
protected:
    void SetUp() override {
        ServicesSceneTest::SetUp();
        camera = &scene->CreateObject("Camera").AddComponent<Camera>();
        Frame();
    }
    // A 1 x 1 sprite at `at` with the given sorting order, touchable when it has a collider.
    SpriteRenderer& AddSprite(const char* name, Vector2 at, int order, bool touchable = true) {
        Object& o = scene->CreateObject(name);
        o.SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        // Ten pixels at ten per unit give a side of 1, the same as the collider box below, so a
        // sprite and its touch area both reach 0.5 from the centre.
        r.sprite = Sprite::Make(std::make_shared<Bitmap>(10, 10), 10);
        r.sortingOrder = order;
        if (touchable) o.AddComponent<Collider2D>(Collider2D::Box({1, 1}));
        return r;
    }
    Collider2D* Area(SpriteRenderer& s) { return s.object()->GetComponent<Collider2D>(); }
    Vector3 Tap(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    SpriteRenderer* PickAt(Vector2 world) const { return GFXUtils::GetFrontmostSpriteAtTapPos(*camera, Tap(world)); }

    Camera* camera = nullptr;
};
} // namespace

TEST_F(GFXUtilsTest, TheHighestSortingOrderUnderTheTouchWinsWhateverTheQueryOrder) {
    // front covers x from -0.5 to 0.5 and back from -0.1 to 0.9, so a tap at 0.2 hits both and one
    // at 0.7 only back. The second pair swaps the positions: front2 spans 2.9 to 3.9 and back2 2.5
    // to 3.5, so the winner at 3.2 cannot come from lying further left.
    SpriteRenderer& front = AddSprite("front", {0, 0}, 5);
    SpriteRenderer& back = AddSprite("back", {0.4f, 0}, 3);
    SpriteRenderer& front2 = AddSprite("front2", {3.4f, 0}, 5);
    SpriteRenderer& back2 = AddSprite("back2", {3, 0}, 3);
    EXPECT_EQ(PickAt({0.2f, 0}), &front);
    EXPECT_EQ(PickAt({3.2f, 0}), &front2);
    EXPECT_EQ(PickAt({0.7f, 0}), &back);  // only the back one reaches here

    const auto under = GFXUtils::GetSpritesAtTapPos(*camera, Tap({3.2f, 0}));
    // Compared as sets because the order of the returned list is not part of what is promised
    // here.
    EXPECT_EQ(std::set<SpriteRenderer*>(under.begin(), under.end()), (std::set<SpriteRenderer*>{&front2, &back2}));
}

TEST_F(GFXUtilsTest, EqualOrdersGoToTheFirstListedAndAreasWithoutSpriteAreSkipped) {
    SpriteRenderer& a = AddSprite("a", {0, 0}, 2);
    SpriteRenderer& b = AddSprite("b", {0, 0}, 2);
    Object& bare = scene->CreateObject("bare");
    Collider2D& bareArea = bare.AddComponent<Collider2D>(Collider2D::Box({1, 1}));
    const struct {
        std::vector<Collider2D*> listed;
        SpriteRenderer* expected;
    } cases[] = {
        {{Area(a), Area(b)}, &a},
        {{Area(b), Area(a)}, &b},
        {{&bareArea, Area(b)}, &b},
        {{&bareArea}, nullptr},
        {{}, nullptr},
    };
    // The same two sprites listed both ways round give different winners, so a later sprite must
    // have a strictly higher order to replace an earlier one. An empty list, or one with only a
    // bare area, gives null.
    for (const auto& c : cases) EXPECT_EQ(GFXUtils::GetFrontmostSpriteFromColliders(c.listed), c.expected);

    // Through the query the tie goes to whichever it lists first.
    const auto under = GFXUtils::GetSpritesAtTapPos(*camera, Tap({0, 0}));
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(PickAt({0, 0}), under[0]);
}

TEST_F(GFXUtilsTest, NothingIsPickedInEmptySpaceOnHiddenObjectsOrWithoutATouchArea) {
    SpriteRenderer& hidden = AddSprite("hidden", {2, 0}, 9);
    AddSprite("untouchable", {-2, 0}, 9, false);
    AddSprite("shown", {0, 0}, 1);
    hidden.object()->SetActive(false);
    // In turn: the inactive sprite, the sprite without a collider, and a spot with no object.
    for (Vector2 at : {Vector2{2, 0}, Vector2{-2, 0}, Vector2{0, 3}}) {
        EXPECT_EQ(PickAt(at), nullptr) << at.x << "," << at.y;
        EXPECT_TRUE(GFXUtils::GetSpritesAtTapPos(*camera, Tap(at)).empty());
    }
    // The control case: without it, a picker that returned null for every tap would pass the loop
    // above.
    EXPECT_NE(PickAt({0, 0}), nullptr);
}

TEST_F(GFXUtilsTest, SpriteBoundsCollideWhenTheyMeet) {
    SpriteRenderer& a = AddSprite("a", {0, 0}, 0, false);
    const struct {
        Vector2 at;
        bool expected;
    } cases[] = {{{0.5f, 0.5f}, true}, {{1, 0}, true}, {{1, 1}, true}, {{1.01f, 0}, false}, {{0, -2}, false}};
    // Centres exactly 1 apart share an edge at 0.5 and count as colliding; at 1.01 a gap of 0.01
    // is enough to separate them. Both argument orders must agree.
    for (const auto& c : cases) {
        SpriteRenderer& b = AddSprite("b", c.at, 0, false);
        EXPECT_EQ(GFXUtils::AreSpriteBoundsColliding(a, b), c.expected) << c.at.x << "," << c.at.y;
        EXPECT_EQ(GFXUtils::AreSpriteBoundsColliding(b, a), c.expected);
        b.object()->Destroy();
    }
}

TEST(GFXUtilsColorTest, AlphaIsReplacedOrMultipliedAndColourKept) {
    const Color c{0.1f, 0.2f, 0.3f, 0.8f};
    // The first call drops the old alpha of 0.8 for 0.25; the second scales it, 0.8 * 0.5 = 0.4.
    EXPECT_EQ(GFXUtils::ColorWithAlpha(c, 0.25f), Color(0.1f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(GFXUtils::ColorWithMultAlpha(c, 0.5f), Color(0.1f, 0.2f, 0.3f, 0.4f));
}
