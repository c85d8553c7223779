/// Tiny pictures written as letters, for tests of what is drawn.
#pragma once

#include "platform/display/texture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace bw::test {

using Rows = std::vector<std::string>;

/// A dot is black and a blank is clear.
inline constexpr std::array<std::pair<char, Pixel>, 7> kLetterColors{{{'r', {255, 0, 0, 255}},
                                                                      {'g', {0, 255, 0, 255}},
                                                                      {'b', {0, 0, 255, 255}},
                                                                      {'y', {255, 255, 0, 255}},
                                                                      {'w', {255, 255, 255, 255}},
                                                                      {'.', {0, 0, 0, 255}},
                                                                      {' ', {0, 0, 0, 0}}}};

// The first row sets the width of the whole picture, so there must be at least one row, and all
// rows must be equally long. Pixels are appended row by row from the top: {"r.", " g"} becomes 2 x
// 2 pixels of red, black, clear and green.
inline TexturePtr textureOf(const Rows& rows) {
    Bitmap bitmap{static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
    for (const std::string& row : rows) {
        for (const char letter : row) {
            // Each letter must stand in kLetterColors, as the entry found is read at once.
            bitmap.pixels.push_back(
                std::ranges::find(kLetterColors, letter, &std::pair<char, Pixel>::first)->second);
        }
    }
    return std::make_shared<Texture>(Texture{std::move(bitmap)});
}

/// Any other colour reads as a question mark.
inline Rows rowsOf(const Bitmap& bitmap) {
    // One empty string for each line of the picture; the inner loop appends to it, so x has to
    // rise from 0.
    Rows rows(bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const auto known =
                std::ranges::find(kLetterColors, bitmap.at(x, y), &std::pair<char, Pixel>::second);
            // The question mark keeps later letters in their columns. It has no entry in the
            // table, so textureOf cannot take such rows back.
            rows[y] += known == kLetterColors.end() ? '?' : known->first;
        }
    }
    return rows;
}

}  // namespace bw::test
