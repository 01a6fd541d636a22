#pragma once
// Random choices without repetition, drawn from the program's one generator (Random).
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

class RandomnessUtils {
public:
    // Removes and returns the element at a random index. An empty list has nothing to give: an error
    // line and a default-constructed element.
    template <class T>
    static T GetAndRemoveRandomElementFromList(std::vector<T>& list) {
        if (list.empty()) {
            Log::Error("GetAndRemoveRandomElementFromList called on an empty list");
            return T{};
        }
        const int index = Random::Range(0, static_cast<int>(list.size()));
        T picked = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        return picked;
    }

    // `subsetSize` distinct elements of `sourceSet` in the order drawn (the whole set, in its own
    // order, when every element is asked for). Asking for more than the set holds is the caller's
    // error: std::invalid_argument.
    template <class T>
    static std::vector<T> CreateRandomShallowSubsetOfSet(const std::vector<T>& sourceSet, int subsetSize) {
        const int count = static_cast<int>(sourceSet.size());
        if (subsetSize > count)
            throw std::invalid_argument("subsetSize=" + std::to_string(subsetSize) + " but sourceSet only has " +
                                        std::to_string(count) + " elements!");
        if (subsetSize < 0)
            throw std::invalid_argument("subsetSize=" + std::to_string(subsetSize) + " must not be negative!");
        if (subsetSize == count) return sourceSet;
        std::vector<T> working = sourceSet;
        std::vector<T> subset;
        subset.reserve(static_cast<size_t>(subsetSize));
        for (int i = 0; i < subsetSize; ++i) subset.push_back(GetAndRemoveRandomElementFromList(working));
        return subset;
    }
};
