/*
 * Draws the contact sheet for a request. drawSheet chooses the art by kind and paints it, and a
 * Page turns each picture into a labelled cell. The page gives a cell its place as soon as it is
 * added, from a pen and the union of the boxes placed so far, and copies them all onto one canvas
 * in finish. A sheet that would have no cells is an error.
 */
#include "bake/art/sheet.h"

#include "bake/art/font.h"
#include "bake/art/painter.h"
#include "bake/art/sprite.h"
#include "bake/files.h"
#include "bake/paint/png.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

constexpr int kGap = 8;
constexpr int kLabelZoom = 2;

/// Lays labelled pictures out like words on a page.
class Page {
public:
    // The request is kept by reference and must outlive the page. Painting a one-pixel rectangle
    // and reading it back lets the background be any colour that a recipe can name.
    Page(const Library& library, const SheetRequest& request)
        : request_(request),
          font_(paintFont(library, {{std::make_shared<const fs::path>("sheet"), 0}, "tiny"})),
          background_(paint(library, fmt::format("rect(1,1,{})", request.background)).at(0, 0)) {}

    bool wants(const std::string& name) const {
        return request_.only.empty() ||
               std::any_of(request_.only.begin(), request_.only.end(),
                           [&](const std::string& pattern) { return matchesPattern(name, pattern); });
    }

    /// With `guides`, faint lines cross at the anchor.
    Canvas cell(const Canvas& picture, const std::string& label, bool guides = false) const {
        const Canvas zoomed = picture.zoomed(request_.zoom);
        const Box box = zoomed.box().grown(request_.zoom);
        Canvas result(box);
        result.rect(box, background_);
        // Drawn after the zoom, so the lines stay one pixel thin, and before the picture, which is
        // stamped over them.
        if (guides) {
            result.rect({box.left, 0, box.width, 1}, faded(kWhite, 0.3));
            result.rect({0, box.top, 1, box.height}, faded(kWhite, 0.15));
        }
        result.stamp(zoomed);
        result.add(font_.write(label).zoomed(kLabelZoom), {box.left, box.bottom()});
        return result;
    }

    // Filters by name; addGroup does not, so its other callers ask wants themselves.
    void add(const std::string& name, const Canvas& picture, bool guides = false) {
        if (wants(name)) addGroup({cell(picture, name, guides)});
    }

    /// Cells that belong together begin a new line rather than be parted.
    void addGroup(const std::vector<Canvas>& cells) {
        int width = 0;
        for (const Canvas& one : cells) width += one.box().width + kGap;
        // Two cells 100 wide need 216 pixels with their gaps; if less is left, both move down. A
        // group wider than the page still wraps cell by cell below. Calling newLine twice with no
        // cell between gives the same place, so no line is left blank.
        if (pen_.x + width > request_.width) newLine();
        for (const Canvas& one : cells) {
            if (pen_.x + one.box().width > request_.width) newLine();
            // Puts the top left of the cell at the pen, wherever its anchor lies.
            cells_.push_back(one.moved(pen_ - one.box().corner()));
            used_ = used_.united(cells_.back().box());
            pen_.x += one.box().width + kGap;
        }
        // Leaves 32 pixels after a group in place of 8, to set it apart from the next.
        if (cells.size() > 1) pen_.x += 3 * kGap;
    }

    Canvas finish() const {
        if (cells_.empty()) throw std::runtime_error("there is nothing to show");
        Canvas sheet(used_.grown(kGap));
        sheet.rect(sheet.box(), kShadow);
        for (const Canvas& one : cells_) sheet.stamp(one);
        return sheet;
    }

private:
    // Goes below the lowest cell so far, not just the last one, so that a tall cell is not
    // overlapped.
    void newLine() { pen_ = {0, used_.bottom() + kGap}; }

    const SheetRequest& request_;
    Font font_;
    Rgba background_;
    std::vector<Canvas> cells_;
    Point pen_;
    Box used_;
};

/// With a `file`, only those that it declares.
void addRecipes(Page& page, const Library& library, const Recipes& recipes, const fs::path& file = {}) {
    for (const auto& [name, recipe] : recipes) {
        if (!page.wants(name) || (!file.empty() && !fs::equivalent(*recipe.place.file, file))) continue;
        // The filter sees the full name, but the label is its last part: `ui/sword` is labelled
        // `sword`.
        page.addGroup({page.cell(paint(library, recipe), fs::path(name).filename())});
    }
}

void addFile(Page& page, const Library& library, const fs::path& file) {
    // The file gives only the names; the pixels are painted from the library.
    for (const Grid& grid : readArtFile(file).grids)
        if (library.grids.contains(grid.name)) page.add(grid.name, paint(library, {grid.place, grid.name}));
    for (const Recipes* recipes : {&library.pictures, &library.images, &library.icons})
        addRecipes(page, library, *recipes, file);
    for (const auto& [name, recipe] : library.fonts) {
        if (!fs::equivalent(*recipe.place.file, file)) continue;
        const Font font = paintFont(library, recipe);
        Canvas lines;
        for (const char* text :
             {"CRITICAL! DODGE! Shield broken! +250 HP", "-1,234.567/890 x25% (A:B) quick jumpy fox?"})
            lines.add(font.write(text), {0, lines.box().bottom()});
        page.add(name, lines);
    }
}

// A later word for the same module overrides an earlier one.
Sprite::Replacements replacementsIn(const Sprite& sprite, const Words& words) {
    Sprite::Replacements replacements;
    for (const std::string& word : words) {
        if (!sprite.addReplacement(replacements, word))
            throw std::runtime_error(fmt::format("\"{}\" does not name two modules of the sprite", word));
    }
    return replacements;
}

void addAnimations(Page& page, const Sprite& sprite, const Sprite::Replacements& replacements) {
    for (const auto& [name, steps] : sprite.animations) {
        if (!page.wants(name)) continue;
        std::vector<Canvas> frames;
        // All frames are cut to this one stage, so the anchor stays at the same spot from cell to
        // cell. Starting from one pixel at the anchor keeps the stage from being empty when no
        // step draws anything.
        Box stage{0, 0, 1, 1};
        for (const Sprite::Step& step : steps) {
            frames.push_back(sprite.draw(step, replacements));
            stage = stage.united(frames.back().coveredBox());
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // An animation `walk` with steps of 6 and 8 ticks is labelled `walk 6`, then `8`.
            const std::string label = fmt::format("{}{}", i == 0 ? name + " " : "", steps[i].ticks);
            frames[i] = page.cell(frames[i].reframed(stage), label, true);
        }
        page.addGroup(frames);
    }
}

}  // namespace

Canvas drawSheet(const Library& library, const SheetRequest& request) {
    Page page(library, request);
    const std::string& subject = request.subject;
    if (request.kind == "file") {
        addFile(page, library, subject);
    } else if (request.kind == "sprite") {
        const Sprite sprite = buildSprite(library, subject);
        addAnimations(page, sprite, replacementsIn(sprite, request.replacements));
    } else if (request.kind == "modules") {
        // The loop's reference into the temporary sprite keeps the whole sprite alive until the
        // loop ends.
        for (const auto& [name, picture] : buildSprite(library, subject).modules)
            page.add(name, picture, true);
    } else if (request.kind == "icons" || request.kind == "images") {
        addRecipes(page, library, request.kind == "icons" ? library.icons : library.images);
    } else if (request.kind == "folder") {
        for (const fs::path& file : filesUnder(subject, ".png")) page.add(file.stem(), readPng(file));
    } else if (request.kind == "recipe") {
        page.add("", paint(library, subject));
    } else {
        throw std::runtime_error(fmt::format("no kind of sheet \"{}\"", request.kind));
    }
    return page.finish();
}

}  // namespace bw::bake
