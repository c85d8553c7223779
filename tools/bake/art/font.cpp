/*
 * Paints the glyphs of a strip as one font, sets lines of text with it, and writes it out as a
 * text file beside its page image. `paintFont` brings the glyphs to one height, which `write` and
 * `writeFont` then rely on.
 */
#include "bake/art/font.h"

#include "bake/art/packing.h"
#include "bake/art/painter.h"
#include "bake/files.h"
#include "bake/paint/png.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

// For any character without a glyph, the space among them.
constexpr int kSpaceAdvance = 4;

}  // namespace

Canvas Font::write(std::string_view text) const {
    Canvas line({0, 0, 1, height});
    int pen = 0;
    for (const char c : text) {
        const auto glyph = glyphs.find(c);
        // Taking away the corner puts the glyph's top left at the pen, wherever its own anchor is.
        if (glyph != glyphs.end())
            line.add(glyph->second.picture, Point{pen, 0} - glyph->second.picture.box().corner());
        pen += glyph != glyphs.end() ? glyph->second.advance : kSpaceAdvance;
    }
    return line;
}

Font paintFont(const Library& library, const Recipe& recipe) {
    Font font;
    Box line;
    for (char c = '!'; c <= '~'; ++c) {
        auto grid = library.grids.find(glyphName(recipe.source, c));
        if (grid == library.grids.end())
            grid = library.grids.find(glyphName(recipe.source, static_cast<char>(std::toupper(c))));
        if (grid == library.grids.end()) continue;

        // The advance follows from the painted width: 7 pixels with an outline advance by 6, 5
        // bare ones also by 6.
        const Canvas picture = paint(library, {recipe.place, grid->first, {}, recipe.changes});
        // Neighbours share an outline; bare glyphs keep a pixel apart.
        font.glyphs[c] = {picture, picture.box().width + (grid->second.bare ? 1 : -1)};
        line = line.united(picture.box());
    }
    if (font.glyphs.empty()) recipe.place.fail(fmt::format("no strip of glyphs \"{}\"", recipe.source));

    // Each glyph keeps its left edge and width but gets the top and height of the union. This has
    // to wait until the last glyph is known.
    for (auto& [c, glyph] : font.glyphs) {
        const Box& box = glyph.picture.box();
        glyph.picture = glyph.picture.reframed({box.left, line.top, box.width, line.height});
    }
    font.height = line.height;
    return font;
}

void writeFont(const Font& font, const fs::path& path) {
    std::vector<Canvas> pictures;
    for (const auto& [c, glyph] : font.glyphs) pictures.push_back(glyph.picture);
    const Packing packing = pack(pictures);

    std::string text = fmt::format("info face=\"{0}\" size={1}\n"
                                   "common lineHeight={1} base={1} scaleW={2} scaleH={3} pages=1\n"
                                   "page id=0 file=\"{0}.png\"\n"
                                   "chars count={4}\n",
                                   path.filename().string(), font.height, packing.image.box().width,
                                   packing.image.box().height, font.glyphs.size());
    // `places` follows the order of `pictures`, which came from the same map, so both are walked
    // in step.
    auto place = packing.places.begin();
    for (const auto& [c, glyph] : font.glyphs) {
        // The game cuts each glyph one pixel narrower and lower than stated.
        text += fmt::format(
            "char id={} x={} y={} width={} height={} xoffset=0 yoffset=0 xadvance={} page=0\n",
            static_cast<int>(c), place->left, place->top, place->width + 1, place->height + 1, glyph.advance);
        ++place;
    }
    writeFile(path.string() + ".fnt", text);
    writePng(path.string() + ".png", packing.image);
}

}  // namespace bw::bake
