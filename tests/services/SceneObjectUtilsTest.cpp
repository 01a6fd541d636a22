/*
 * Checks the SceneObjectUtils helpers on small object trees built by hand in a live scene:
 * measuring what a tree draws, finding components by base type, and destroying lists of objects or
 * components. The fixture places objects and gives them sprites of known size, so the expected
 * rectangles can be worked out on paper. Result lists are compared as whole vectors, which makes
 * the search order and any repeated entries part of what is checked.
 */
#include <memory>
#include <vector>

#include "ServicesSceneTest.h"
#include "platform/core/Camera.h"
#include "platform/core/SpriteRenderer.h"
#include "services/SceneObjectUtils.h"

namespace {
class Piece : public ComponentBase<Piece> {};
class Marker : public ComponentBase<Marker> {};
// The second template argument makes SpecialPiece a Piece as well, so a search for Piece has to
// return it too.
class SpecialPiece : public ComponentBase<SpecialPiece, Piece> {};

class SceneObjectUtilsTest : public ServicesSceneTest {
protected:
    // A square sprite of `size` world units centred on the object.
    static SpriteRenderer& Draw(Object& o, float size) {
        auto& r = o.AddComponent<SpriteRenderer>();
        // The second argument is pixels per unit: for size 2 it is 10 / 2 = 5, and 10 pixels at 5
        // per unit span 2 units.
        r.sprite = Sprite::Make(std::make_shared<Bitmap>(10, 10), 10 / size);
        return r;
    }
    Object& At(const char* name, Vector3 position, Object* parent = nullptr) {
        Object& o = scene->CreateObject(name, parent);
        // This is a world position even under a parent: deep stays at (4, -2) although its parent
        // bare is at (10, 10).
        o.SetPosition(position);
        return o;
    }
};
} // namespace

TEST_F(SceneObjectUtilsTest, BoundsCoverTheWholeDrawnTree) {
    Object& root = At("root", {0, 0, 0});
    Draw(root, 1);
    Object& bare = At("bare", {10, 10, 0}, &root);  // draws nothing: does not count, its children do
    Object& deep = At("deep", {4, -2, 0}, &bare);
    Draw(deep, 2);
    bare.SetActive(false);  // hidden parts are measured too
    EXPECT_EQ(SceneObjectUtils::GetBoundsOfObjectWithItsChildren(root), Rect::MinMax(-0.5f, -3, 5, 0.5f));

    // group draws nothing, yet as the measured object its own position counts: x starts at -1
    // although the sprite of a covers only 1.5 to 2.5.
    Object& group = At("group", {-1, 1, 0});
    Draw(At("a", {2, 1, 0}, &group), 1);
    EXPECT_EQ(SceneObjectUtils::GetBoundsOfObjectWithItsChildren(group), Rect::MinMax(-1, 0.5f, 2.5f, 1.5f));
    EXPECT_EQ(SceneObjectUtils::GetBoundsOfObjectWithItsChildren(deep),
              Rect::MinMax(3, -3, 5, -1));

    // The box passed in is extended, not replaced: the point (0, 0) joined with deep's 3..5 by
    // -3..-1 gives 0..5 by -3..0.
    Rect box(0, 0, 0, 0);
    SceneObjectUtils::AddChildrenToBounds(box, root);  // the root's own sprite is left out
    EXPECT_EQ(box, Rect::MinMax(0, -3, 5, 0));
}

TEST_F(SceneObjectUtilsTest, ComponentSearchesByBaseType) {
    Object& a = scene->CreateObject("a");
    Piece& plain = a.AddComponent<Piece>();
    a.AddComponent<Marker>();
    SpecialPiece& special = a.AddComponent<SpecialPiece>();
    EXPECT_EQ(SceneObjectUtils::FindComponentsOfBaseTypeInObject<Piece>(a), (std::vector<Piece*>{&plain, &special}));
    EXPECT_EQ(SceneObjectUtils::FindFirstComponentOfBaseTypeInObject<SpecialPiece>(a), &special);
    // The search may start from a component too; it then looks through the object that holds it.
    EXPECT_EQ(SceneObjectUtils::GetInterfaceComponent<Piece>(*a.GetComponent<Marker>()), &plain);
    EXPECT_EQ(SceneObjectUtils::GetInterfaceComponent<Camera>(a), nullptr);

    // a (three components) contributes its first Piece three times; hidden c contributes nothing.
    Object& b = scene->CreateObject("b");
    Piece& bPiece = b.AddComponent<Piece>();
    Object& c = scene->CreateObject("c");
    c.AddComponent<Piece>();
    c.SetActive(false);
    EXPECT_EQ(SceneObjectUtils::FindObjectsOfInterface<Piece>(*scene),
              (std::vector<Piece*>{&plain, &plain, &plain, &bPiece}));
}

TEST_F(SceneObjectUtilsTest, TypeSearchWalksRootsInOrderAndHiddenOnesOnlyWhenAsked) {
    Object& first = scene->CreateObject("first");
    Object& hidden = scene->CreateObject("hidden", &first);
    Object& underHidden = scene->CreateObject("under", &hidden);
    Object& second = scene->CreateObject("second");
    Piece& p1 = first.AddComponent<Piece>();
    Piece& p2 = hidden.AddComponent<Piece>();
    Piece& p3 = underHidden.AddComponent<Piece>();
    Piece& p4 = second.AddComponent<Piece>();
    hidden.SetActive(false);
    // The object of p3 is active itself but sits under a hidden parent, so it is left out together
    // with p2.
    EXPECT_EQ(SceneObjectUtils::FindObjectsOfTypeAll<Piece>(*scene, false), (std::vector<Piece*>{&p1, &p4}));
    // Children come before the next root, so p2 and p3 stand ahead of p4.
    EXPECT_EQ(SceneObjectUtils::FindObjectsOfTypeAll<Piece>(*scene, true), (std::vector<Piece*>{&p1, &p2, &p3, &p4}));
}

TEST_F(SceneObjectUtilsTest, DestroyAndNullifyDestroysPresentElementsAndEmptiesTheList) {
    Object& a = scene->CreateObject("a");
    Object& b = scene->CreateObject("b");
    std::vector<Object*> objects{&a, nullptr, &b};
    SceneObjectUtils::DestroyAndNullifyArray(objects);
    EXPECT_TRUE(objects.empty());

    Piece& piece = scene->CreateObject("c").AddComponent<Piece>();
    // For components the objects that hold them go as well: c can't be found afterwards.
    std::vector<Piece*> components{nullptr, &piece};
    SceneObjectUtils::DestroyAndNullifyArray(components);
    EXPECT_TRUE(components.empty());
    // The lookup waits for one tick, so the test does not demand that objects vanish at once.
    Frame();
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(scene->Find(name), nullptr) << name;
}
