/*
 * Draws each character once for every look and phase asked for, and keeps where it landed. `glyph`
 * looks in the cache; on a miss it rasterizes, stamps the copies and has `pack` place the result
 * on the current page. Shelves fill from left to right and follow one another downwards. Earlier
 * pages are not written to again and live on through the glyphs that hold them.
 */
#include "platform/display/glyph_atlas.h"

#include "platform/sdl/fonts.h"

#include <algorithm>

namespace bw {
namespace {

constexpr int kPageSize = 512;

/// Beyond this the atlas starts afresh, so that resizing the window does not fill the memory.
constexpr int kMostPages = 16;

/// Clear pixels around each glyph, for smooth sampling to fade into.
constexpr int kMargin = 1;

/// All the copies as one picture: one quad to draw, and it fades as a whole.
Coverage stamped(const Coverage& one, const std::vector<std::pair<int, int>>& offsets) {
    // The result covers all the copies: a glyph 10 wide, stamped at -1 and 1, becomes 12 wide and
    // starts one pixel further left.
    if (offsets.empty() || one.alpha.empty()) return one;
    auto [left, top] = offsets.front();
    auto [right, bottom] = offsets.front();
    for (const auto& [dx, dy] : offsets) {
        left = std::min(left, dx), right = std::max(right, dx);
        top = std::min(top, dy), bottom = std::max(bottom, dy);
    }
    Coverage all{one.left + left, one.top + top, one.width + right - left, one.height + bottom - top};
    all.alpha.resize(static_cast<std::size_t>(all.width) * all.height);
    for (const auto& [dx, dy] : offsets) {
        const std::uint8_t* from = one.alpha.data();
        for (int y = 0; y < one.height; ++y) {
            std::uint8_t* to = &all.alpha[(y + dy - top) * all.width + dx - left];
            // Adds coverage to what is still open, so it cannot pass 255: 128 over 128 gives 128 +
            // 63 = 191.
            for (int x = 0; x < one.width; ++x) to[x] += *from++ * (255 - to[x]) / 255;
        }
    }
    return all;
}

}  // namespace

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Look& look, char32_t character, int phase) {
    // Done before the lookup, because clearing destroys the entries that are handed out by
    // reference. The count goes back to 1, as the current page stays in use.
    if (pageCount_ > kMostPages) {
        glyphs_.clear();
        pageCount_ = 1;
    }
    // The phase must be below `kPhases`, or two characters would share a key: 65 at phase 2 gives
    // 197, and 66 starts at 198.
    const auto [entry, isNew] = glyphs_[look].try_emplace(character * kPhases + phase);
    if (isNew) {
        const double shift = static_cast<double>(phase) / kPhases;
        entry->second =
            pack(stamped(fonts_.rasterize(character, look.quarterPixels / 4.0, shift), look.copies));
    }
    return entry->second;
}

std::size_t GlyphAtlas::bytesHeld() const {
    return static_cast<std::size_t>(pageCount_) * kPageSize * kPageSize * sizeof(Pixel);
}

GlyphAtlas::Glyph GlyphAtlas::pack(const Coverage& coverage) {
    const int width = coverage.width + 2 * kMargin, height = coverage.height + 2 * kMargin;
    // Blanks and glyphs too large for a page get an empty result, which is cached like any other.
    if (coverage.alpha.empty() || width > kPageSize || height > kPageSize) return {};
    // The next shelf starts below the tallest glyph of this one.
    if (shelfEnd_ + width > kPageSize) shelfTop_ = shelfBottom_, shelfEnd_ = 0;
    if (!page_ || shelfTop_ + height > kPageSize) {
        // White even where clear, so that smooth sampling at a glyph's edge fades without
        // darkening. Only alpha is written later.
        Bitmap blank{kPageSize, kPageSize, std::vector<Pixel>(kPageSize * kPageSize, {255, 255, 255, 0})};
        page_ = std::make_shared<Texture>(Texture{.bitmap = std::move(blank), .smooth = true});
        ++pageCount_;
        shelfTop_ = shelfBottom_ = shelfEnd_ = 0;
    }
    for (int y = 0; y < coverage.height; ++y) {
        Pixel* row = &page_->bitmap.pixels[(shelfTop_ + kMargin + y) * kPageSize + shelfEnd_ + kMargin];
        for (int x = 0; x < coverage.width; ++x) row[x].a = coverage.alpha[y * coverage.width + x];
    }
    // Marks the change of pixels in a texture that may have been drawn already.
    ++page_->revision;

    const Rect source{static_cast<double>(shelfEnd_), static_cast<double>(shelfTop_),
                      static_cast<double>(width), static_cast<double>(height)};
    shelfEnd_ += width;
    shelfBottom_ = std::max(shelfBottom_, shelfTop_ + height);
    // The source includes the margin, so the offset goes back by as much and the glyph itself
    // stays in place.
    return {page_, source,
            Point{static_cast<double>(coverage.left - kMargin), static_cast<double>(coverage.top - kMargin)}};
}

}  // namespace bw
