#pragma once
// Shared by the castles tests: finding castles and roads on a generated map, arranging owners and
// populations through the controller's own operations, tapping roads and stepping until armies
// have met what they were sent to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameCastles.h"
#include "platform/core/SceneRegistry.h"
#include "support/SceneHarness.h"

namespace castles_test {

using Castle = GameCastles::Castle;

inline Vector3 Centre(const Castle& c) { return c.castleCollider->position(); }

template <class Game>
inline int IndexOf(const Game& g, const Castle* c) { return static_cast<int>(c - g.GetCastles().data()); }

inline bool Connected(const Castle& a, const Castle& b) {
    return std::find(a.connectedCastles.begin(), a.connectedCastles.end(), &b) != a.connectedCastles.end();
}

// The road of `from` toward `to`, found by where a road between them must lie: a quarter of the way.
inline Object* RoadTo(const Castle& from, const Castle& to) {
    const Vector3 expected = Centre(from) + (Centre(to) - Centre(from)) * 0.25f;
    for (Object* road : from.connectedRoads)
        if ((road->position() - expected).Magnitude() < 1e-4f) return road;
    return nullptr;
}

// A variant of the real scene with some settings changed before the controller wakes, as a scene
// author would set them.
template <class Change>
inline void RegisterVariant(const std::string& name, Change change) {
    SceneRegistry::Add(name, [change](Scene& scene) {
        (*SceneRegistry::Find("GameCastles"))(scene);
        change(*scene.FindComponent<GameCastles>());
    });
}

// Gives every castle the owner in `owners` (missing entries: neutral) and the initial population.
inline void Arrange(GameCastles& g, const std::vector<int>& owners) {
    auto& cs = g.GetCastles();
    for (size_t i = 0; i < cs.size(); ++i) {
        g.SetCastleOwner(cs[i], i < owners.size() ? owners[i] : GameCastles::NO_OWNER);
        g.SetCastlePopulation(cs[i], g.initialCastlesPopulation);
    }
}

// A connected pair (a, b) and a third castle c that neither of them is, for the opponent to hold.
struct Pair {
    int a = -1, b = -1, c = -1;
};

inline Pair FindPair(const GameCastles& g) {
    const auto& cs = g.GetCastles();
    for (size_t i = 0; i < cs.size(); ++i)
        for (const Castle* other : cs[i].connectedCastles) {
            const int j = IndexOf(g, other);
            for (int k = 0; k < static_cast<int>(cs.size()); ++k)
                if (k != static_cast<int>(i) && k != j) return {static_cast<int>(i), j, k};
        }
    return {};
}

inline void TapRoad(SceneHarness& h, const Castle& from, const Castle& to, int64_t finger = 1) {
    Object* road = RoadTo(from, to);
    ASSERT_NE(road, nullptr);
    h.TapWorld(road->position(), finger);
}

// Steps until no army is left (or `seconds` have passed); false on time-out.
inline bool StepUntilNoArmies(SceneHarness& h, const GameCastles& g, float seconds = 8) {
    for (int f = 0; f < static_cast<int>(seconds / SceneHarness::kFrame); ++f) {
        if (g.GetArmies().empty()) return true;
        h.Step();
    }
    return g.GetArmies().empty();
}

inline int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

} // namespace castles_test
