/// The system fonts: one for Latin, and one for Chinese and whatever else the first lacks.
#pragma once

#include "platform/display/glyph_atlas.h"

#include <filesystem>
#include <memory>

namespace bw {

struct FontFiles {
    std::filesystem::path latin = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";
    std::filesystem::path chinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

class Fonts {
public:
    /// Throws `std::runtime_error`, naming the font and its package, when one is missing or broken.
    explicit Fonts(const FontFiles& files = {});
    ~Fonts();

    /// In ems, from the font's outlines, so no screen has a say in them.
    double advance(char32_t character);
    double kerning(char32_t left, char32_t right);

    /// A character at an em of that many pixels, moved right by a fraction of a pixel.
    Coverage rasterize(char32_t character, double em, double shift);

    GlyphAtlas atlas{*this};

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

}  // namespace bw
