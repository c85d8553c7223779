/// The characters that have been drawn so far, packed into a few textures so that texts batch well.
#pragma once

#include "platform/display/texture.h"

#include <compare>
#include <map>

namespace bw {

class Fonts;

/// How much of each pixel a character covers.
struct Coverage {
    int left = 0, top = 0;  ///< From the character's origin on the baseline.
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

class GlyphAtlas {
public:
    /// A character may start at any of this many places within a pixel, which keeps the spacing even.
    static constexpr int kPhases = 3;

    /// The largest em and the farthest copy, in pixels, that are sure to fit a page.
    static constexpr double kLargestEm = 200;
    static constexpr int kFarthestCopy = 40;

    /// One way of drawing characters.
    struct Look {
        int quarterPixels = 0;                    ///< The em.
        std::vector<std::pair<int, int>> copies;  ///< If any, the character is stamped at each offset.

        // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees a pointer in a defaulted comparison.
        auto operator<=>(const Look&) const = default;
    };

    struct Glyph {
        TexturePtr page;  ///< Empty for a blank.
        Rect source;
        Point offset;  ///< Of its top left corner from the character's origin.
    };

    explicit GlyphAtlas(Fonts& fonts) : fonts_(fonts) {}

    /// White, for tinting. The reference is good until the next call.
    const Glyph& glyph(const Look& look, char32_t character, int phase);

    /// Of its pages.
    std::size_t bytesHeld() const;

private:
    Glyph pack(const Coverage& coverage);

    Fonts& fonts_;
    std::map<Look, std::unordered_map<std::uint32_t, Glyph>> glyphs_;
    std::shared_ptr<Texture> page_;  ///< The one being filled, shelf by shelf.
    int pageCount_ = 0;
    int shelfTop_ = 0, shelfBottom_ = 0, shelfEnd_ = 0;
};

}  // namespace bw
