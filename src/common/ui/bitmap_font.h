/// A font of pictures, one for each byte, from a BMFont text file with one page image.
#pragma once

#include "platform/display/text.h"
#include "platform/display/texture.h"

#include <array>

namespace bw {

class MgrRes;

class BitmapFont {
public:
    static constexpr double kSpaceAdvance = 4;

    struct Piece {
        Rect source, area;
    };

    /// A text as pieces of the page, centred on the origin.
    struct Block {
        std::vector<Piece> pieces;
        Size size;
        std::string missing;  ///< The characters that the font lacks.
    };

    /// Throws `std::runtime_error` when the file or its page is missing or broken. Characters above 255 are
    /// left out.
    BitmapFont(const MgrRes& res, const std::string& name);

    const std::string& name() const { return name_; }
    const TexturePtr& page() const { return page_; }

    /// At line breaks, and with a `wrapWidth` above 0 also at spaces and after hyphens.
    std::vector<std::string> breakLines(std::string_view text, double wrapWidth) const;
    Block layOut(std::string_view text, double wrapWidth, Align align) const;

private:
    struct Glyph {
        Rect frame;  ///< A pixel narrower and lower than the file states.
        double width, xoffset, xadvance;
    };

    const std::optional<Glyph>& glyph(char code) const { return glyphs_[static_cast<unsigned char>(code)]; }
    double advance(std::string_view text) const;

    std::string name_;
    TexturePtr page_;
    double lineHeight_ = 0;
    std::array<std::optional<Glyph>, 256> glyphs_;
};

}  // namespace bw
