#pragma once
// Small mazes drawn as text for the maze tests: 2 x rows + 1 lines of 2 x columns + 1 characters.
// Tile (r, c) is at line 2r + 1, column 2c + 1; a '|' right of it closes the wall to its right, a '-'
// below it the wall below. Border walls stay closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/common/MazeField.h"

template <class TileT>
void CarveMazeDrawing(maze::MazeField<TileT>& field, const std::vector<std::string>& drawing) {
    ASSERT_EQ(static_cast<int>(drawing.size()), 2 * field.rows() + 1);
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.columns(); ++c) {
            TileT& t = field.At(r, c);
            if (c + 1 < field.columns()) t.walls[maze::RIGHT]->SetClosed(drawing[2 * r + 1][2 * c + 2] == '|');
            if (r + 1 < field.rows()) t.walls[maze::DOWN]->SetClosed(drawing[2 * r + 2][2 * c + 1] == '-');
        }
}
