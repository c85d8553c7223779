/*
 * Reads a BMFont text file into a table of glyphs by byte, and lays texts out with it. The
 * constructor fills the table, and the other methods only read it. `layOut` has `breakLines` split
 * the text, which measures with `advance`, and then places each glyph around the origin.
 */
#include "common/ui/bitmap_font.h"

#include "common/core/mgr_res.h"
#include "common/core/sptools.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace bw {
namespace {

/// A tag, then pairs such as `id=65` and `file="page one.png"`.
struct FontLine {
    explicit FontLine(const std::string& line) {
        std::istringstream in(line);
        in >> tag;
        // `std::quoted` also reads a value without quotes, up to the next space. The loop ends at
        // the first pair that does not parse.
        for (std::string key, value; std::getline(in >> std::ws, key, '=') && in >> std::quoted(value);)
            pairs[key] = value;
    }

    double number(const std::string& key, double fallback = 0) const {
        const auto found = pairs.find(key);
        return found == pairs.end() ? fallback : toNumber(found->second).value_or(fallback);
    }

    std::string tag;
    std::map<std::string, std::string> pairs;
};

}  // namespace

BitmapFont::BitmapFont(const MgrRes& res, const std::string& name) : name_(name) {
    const auto file = res.getResString(name);
    if (!file) throw std::runtime_error("no font \"" + name + "\"");

    std::string pageName;
    for (const std::string& text : sptools::splitString(*file, "\n")) {
        FontLine line(text);
        if (line.tag == "info" || line.tag == "common") lineHeight_ = line.number("lineHeight", lineHeight_);
        if (line.tag == "page") pageName = line.pairs["file"];
        // A line without a usable id gets -1, and is skipped below like a code above 255.
        const double code = line.number("id", -1);
        if (line.tag != "char" || code < 0 || code >= glyphs_.size()) continue;
        const double width = line.number("width"), height = line.number("height");
        // The frame loses a pixel but `width` stays as stated: a width of 10 gives a frame of 9,
        // still centred by the 10.
        glyphs_[floorToInt(code)] =
            Glyph{{line.number("x"), line.number("y"), std::max(width - 1, 0.0), std::max(height - 1, 0.0)},
                  width,
                  line.number("xoffset"),
                  line.number("xadvance")};
    }
    // Replaces whatever the file says of the space. Its frame is empty, so it moves the pen and
    // draws nothing.
    glyphs_[' '] = Glyph{.xadvance = kSpaceAdvance};

    if (pageName.empty()) throw std::runtime_error("the font \"" + name + "\" names no page");
    if (!pageName.ends_with(".png")) pageName += ".png";
    // The page lies beside the font: "fonts/a" with the page "b" gives "fonts/b.png". Without a
    // slash `rfind` gives `npos`, and adding 1 makes the folder empty.
    page_ = res.requireTexture(name.substr(0, name.rfind('/') + 1) + pageName);
}

double BitmapFont::advance(std::string_view text) const {
    double sum = 0;
    for (const char code : text) sum += glyph(code) ? glyph(code)->xadvance : 0;
    return sum;
}

std::vector<std::string> BitmapFont::breakLines(std::string_view text, double wrapWidth) const {
    while (text.starts_with('\n')) text.remove_prefix(1);
    std::vector<std::string> lines(1);
    for (const char code : text) {
        if (code == '\n') {
            lines.emplace_back();
            continue;
        }
        std::string& line = lines.back();
        line += code;
        if (wrapWidth <= 0 || advance(line) <= wrapWidth) continue;

        // A hyphen that is itself too much goes down with its word.
        const std::size_t at = line.find_last_of(" -", code == '-' ? line.size() - 2 : std::string::npos);
        // A word with no place to break runs on past the width.
        if (at == std::string::npos) continue;
        std::string rest = line.substr(at + 1);
        // The space at a break is dropped and a hyphen stays: "ab cd" becomes "ab" and "cd",
        // "ab-cd" becomes "ab-" and "cd".
        line.resize(line[at] == ' ' ? at : at + 1);
        lines.push_back(std::move(rest));
    }
    return lines;
}

BitmapFont::Block BitmapFont::layOut(std::string_view text, double wrapWidth, Align align) const {
    const double offsetSign = align == Align::left ? 1 : align == Align::right ? -1 : 0;
    const auto lines = breakLines(text, wrapWidth);
    Block block;
    std::optional<Rect> bounds;
    // The lines are spread evenly around 0: three of height 20 lie at -20, 0 and 20. `breakLines`
    // returns at least one line, so the subtraction cannot wrap.
    double y = -lineHeight_ * static_cast<double>(lines.size() - 1) / 2;
    for (const std::string& line : lines) {
        double pen = 0;
        for (const char code : line) {
            if (!glyph(code)) {
                block.missing += code;
                continue;
            }
            const auto& [frame, width, xoffset, xadvance] = *glyph(code);
            const double x = pen + width / 2 + offsetSign * xoffset;
            pen += xadvance;
            if (frame.width <= 0 || frame.height <= 0) continue;
            const Rect area{x - frame.width / 2, y - frame.height / 2, frame.width, frame.height};
            block.pieces.push_back({frame, area});
            bounds = bounds ? bounds->united(area) : area;
        }
        y += lineHeight_;
    }
    if (bounds) block.size = {bounds->width, bounds->height};
    // Each line starts with the pen at 0, so half the width is taken off to centre the block.
    // `align` changes only the sign of `xoffset`.
    for (Piece& piece : block.pieces) piece.area.left -= block.size.width / 2;
    return block;
}

}  // namespace bw
