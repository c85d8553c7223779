/*
 * Measures characters with FreeType, kerns Latin pairs with HarfBuzz and paints single glyphs as
 * rows of coverage. A character is first resolved to a face and a glyph index, the Latin font
 * being asked before the Chinese one, and that answer is cached and shared by measuring, kerning
 * and painting. Measures stay in ems, free of any pixel size; only painting sets a size on the
 * face. The caches and the size are changed without a lock, so one object serves one thread at a
 * time.
 */
#include "platform/sdl/fonts.h"

#include "platform/base/file_io.h"

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace bw {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr double kSubpixels = 64;

/// Ems added to the strokes of the Chinese font, which would look thin beside the Latin one.
constexpr double kChineseWeight = 0.025;

// Makes a C library's release function part of the deleter's type, so that an owning pointer
// stores nothing besides the pointer.
template <auto release>
struct Releaser {
    void operator()(auto* resource) const { release(resource); }
};
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

using Library = Owned<FT_LibraryRec_, FT_Done_FreeType>;
using Face = Owned<FT_FaceRec, FT_Done_Face>;
using Shaper = Owned<hb_font_t, hb_font_destroy>;

Library openLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start the font library");
    return Library(library);
}

/// Only maps the file and reads its headers.
Face openFace(const Library& library, const fs::path& file, std::string_view package) {
    FT_Face face = nullptr;
    // Index 0 takes the first face of a collection, such as a .ttc file.
    if (FT_New_Face(library.get(), file.c_str(), 0, &face) != 0) {
        throw std::runtime_error(fmt::format("{}: {} font; install the package {}", file.string(),
                                             isFile(file) ? "broken" : "no such", package));
    }
    return Face(face);
}

// HarfBuzz counts references: the font keeps the face and the face keeps the file's data, so the
// two local owners may let go on return. No scale is set, which leaves measures in the font's own
// units.
Shaper openShaper(const fs::path& file) {
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    return Shaper(hb_font_create(face.get()));
}

/// In the font's own units. Its kerning lies in tables that FreeType does not read.
int kerningOf(hb_font_t* font, char32_t left, char32_t right) {
    const std::array<hb_codepoint_t, 2> pair{left, right};
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_add_codepoints(buffer.get(), pair.data(), 2, 0, 2);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
    hb_shape(font, buffer.get(), nullptr, 0);
    // Shaping can join the two into one glyph, and then there is no gap to measure.
    if (hb_buffer_get_length(buffer.get()) != 2) return 0;
    // Kerning shows as a change to the first glyph's advance. If it is 600 alone and 560 when
    // shaped before the second, the result is -40, or -0.04 em in a font of 1000 units.
    return hb_buffer_get_glyph_positions(buffer.get(), nullptr)->x_advance -
           hb_font_get_glyph_h_advance(font, hb_buffer_get_glyph_infos(buffer.get(), nullptr)->codepoint);
}

}  // namespace

struct Fonts::Faces {
    // The face is borrowed from the owners below, and the advance is in ems.
    struct Character {
        FT_Face face;
        FT_UInt index;
        double advance;
    };

    explicit Faces(const FontFiles& files)
        : latin(openFace(library, files.latin, "fonts-dosis")),
          chinese(openFace(library, files.chinese, "fonts-wqy-microhei")), shaper(openShaper(files.latin)) {}

    // A character that neither font has gets index 0 of the Chinese face, its glyph for missing
    // characters. The reference outlives later insertions, since an unordered map does not move
    // its elements; painting relies on that.
    const Character& find(char32_t code) {
        if (const auto known = characters.find(code); known != characters.end()) return known->second;
        FT_Face face = FT_Get_Char_Index(latin.get(), code) != 0 ? latin.get() : chinese.get();
        const FT_UInt index = FT_Get_Char_Index(face, code);
        FT_Fixed units = 0;
        // Unscaled, the advance comes in font units: 600 in a font of 1000 units an em gives 0.6.
        FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units);
        return characters[code] = {face, index, static_cast<double>(units) / face->units_per_EM};
    }

    bool isLatin(char32_t code) { return find(code).face == latin.get(); }

    // Declared before the faces, so it is opened first and closed last. Closing it also frees any
    // face still open, which must not then be freed again.
    Library library = openLibrary();
    Face latin, chinese;
    Shaper shaper;
    std::unordered_map<char32_t, Character> characters;
    std::unordered_map<std::uint64_t, double> pairs;
};

Fonts::Fonts(const FontFiles& files) : faces_(std::make_unique<Faces>(files)) {}

Fonts::~Fonts() = default;

double Fonts::advance(char32_t character) {
    return faces_->find(character).advance;
}

double Fonts::kerning(char32_t left, char32_t right) {
    // The shaper knows the Latin font alone, so a pair with a character from the other one has no
    // kerning.
    if (!faces_->isLatin(left) || !faces_->isLatin(right)) return 0;
    // The left character fills the upper 32 bits, so AV and VA have different keys.
    const auto [pair, isNew] = faces_->pairs.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        pair->second =
            kerningOf(faces_->shaper.get(), left, right) / static_cast<double>(faces_->latin->units_per_EM);
    }
    return pair->second;
}

// The size belongs to the shared face, so it is set anew on each call. It is rounded to 64ths of a
// pixel: an em of 20.5 becomes 1312. A glyph that cannot be loaded or painted comes back empty.
Coverage Fonts::rasterize(char32_t character, double em, double shift) {
    const auto& found = faces_->find(character);
    // Light hinting sharpens the level strokes and leaves the widths as they were measured.
    if (FT_Set_Char_Size(found.face, 0, std::lround(em * kSubpixels), 0, 0) != 0 ||
        FT_Load_Glyph(found.face, found.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    FT_GlyphSlot slot = found.face->glyph;
    const FT_Pos weight = faces_->isLatin(character) ? 0 : std::lround(em * kChineseWeight * kSubpixels);
    FT_Outline_EmboldenXY(&slot->outline, weight, weight / 2);
    // Emboldening grows the outline to the right, so half of the weight is taken back to keep the
    // glyph centred. At an em of 40 a Chinese glyph has a weight of 64, one pixel; with a shift of
    // 0.25 it moves by 16 - 32 = -16, a quarter pixel left.
    FT_Outline_Translate(&slot->outline, std::lround(shift * kSubpixels) - weight / 2, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return {};

    // FreeType measures the top upwards from the baseline, while rows here run downwards, hence
    // the sign.
    Coverage coverage{slot->bitmap_left, -slot->bitmap_top, static_cast<int>(slot->bitmap.width),
                      static_cast<int>(slot->bitmap.rows)};
    for (int y = 0; y < coverage.height; ++y) {
        // Rows may be padded, so the step between them is the pitch and not the width.
        const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        coverage.alpha.insert(coverage.alpha.end(), row, row + coverage.width);
    }
    return coverage;
}

}  // namespace bw
