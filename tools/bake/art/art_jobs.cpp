/*
 * Turns an art library into bake jobs: one for each source file that declares pictures, images or
 * fonts, one for each sprite, and one for the icon sheet. Nothing is painted until a job runs.
 * Each job names the files it needs and shares ownership of the library, so it can run after
 * `artJobs` has returned. A library without a palette gives no jobs.
 */
#include "bake/art/art_jobs.h"

#include "bake/art/font.h"
#include "bake/art/packing.h"
#include "bake/art/painter.h"
#include "bake/art/sprite.h"
#include "bake/files.h"
#include "bake/paint/png.h"

#include <nlohmann/json.hpp>

namespace bw::bake {
namespace {

/// The names of what one file declares.
struct Declared {
    Words pictures, images, fonts;
};

// Images and icons both come through here, so an empty one is reported at its recipe before it is
// written or packed.
Canvas paintImage(const Library& library, const Recipe& recipe) {
    Canvas image = paint(library, recipe);
    if (image.box().empty()) recipe.place.fail("the image has no size");
    return image;
}

// The names must come from this same library, since `at` throws on one that it lacks.
void bakeDeclared(const Library& library, const Declared& declared, const fs::path& out) {
    // Pictures are painted only to find the mistakes in those that nothing uses yet.
    for (const std::string& name : declared.pictures) paint(library, library.pictures.at(name));
    for (const std::string& name : declared.images)
        writePng(out / (name + ".png"), paintImage(library, library.images.at(name)));
    for (const std::string& name : declared.fonts)
        writeFont(paintFont(library, library.fonts.at(name)), out / name);
}

void bakeIcons(const Library& library, const fs::path& out) {
    // An item sprite without an icon shows the first frame.
    std::vector<Canvas> icons = {Canvas({0, 0, 2, 2})};
    auto names = nlohmann::json::object();
    for (const auto& [name, recipe] : library.icons) {
        // Icons are drawn by their middle, which lies between pixels only when the sides are even.
        const Canvas icon = paintImage(library, recipe);
        const Box& box = icon.box();
        // Only the right and bottom sides grow, so no pixel moves: 5 x 8 becomes 6 x 8.
        icons.push_back(
            icon.reframed({box.left, box.top, box.width + box.width % 2, box.height + box.height % 2}));
        // Taken after the push, so the numbers count from 1 with the blank frame as 1: the first
        // icon gets 2 and lies at index 1 of `frames`.
        names[name] = icons.size();
    }

    // The numbers in `names` follow the order of `icons`, so the places must come back in that
    // order too.
    const Packing packing = pack(icons);
    nlohmann::json sheet = {{"names", names}};
    for (const Box& box : packing.places)
        sheet["options"]["frames"].push_back(
            {{"x", box.left}, {"y", box.top}, {"width", box.width}, {"height", box.height}});
    writePng(out / "images/texture_items.png", packing.image);
    writeFile(out / "dat/texture_items.jsn", sheet.dump());
}

}  // namespace

std::vector<Job> artJobs(const std::shared_ptr<const Library>& library) {
    std::vector<Job> jobs;
    if (library->palette.empty()) return jobs;
    // The lambda copies the shared pointer, which keeps the library alive for as long as the job
    // exists.
    const auto add = [&](const std::string& name, const Dependencies& needs, auto bake) {
        jobs.push_back({name, needs.files(),
                        [library, bake](const fs::path& out, const fs::path&) { bake(*library, out); }});
    };

    // Keyed by the path itself and not by the pointer to it, so that all declarations of one file
    // meet in one job.
    std::map<fs::path, Declared> byFile;
    for (const auto& [name, recipe] : library->pictures) byFile[*recipe.place.file].pictures.push_back(name);
    for (const auto& [name, recipe] : library->images) byFile[*recipe.place.file].images.push_back(name);
    for (const auto& [name, recipe] : library->fonts) byFile[*recipe.place.file].fonts.push_back(name);
    for (const auto& [file, declared] : byFile) {
        Dependencies needs(*library);
        for (const std::string& name : declared.pictures) needs.addRecipe(library->pictures.at(name));
        for (const std::string& name : declared.images) needs.addRecipe(library->images.at(name));
        for (const std::string& name : declared.fonts) needs.addRecipe(library->fonts.at(name));
        // With the palette in `src`, the file `src/town/inn.txt` gives the job `art/town/inn.txt`.
        // The job copies the names, because `byFile` is gone when it runs.
        add("art/" + file.lexically_relative(library->paletteFile.parent_path()).string(), needs,
            [declared = declared](const Library& art, const fs::path& out) {
                bakeDeclared(art, declared, out);
            });
    }

    for (const auto& [name, lines] : library->sprites) {
        Dependencies needs(*library);
        needs.addSprite(name);
        add("sprite/" + name, needs, [name = name](const Library& art, const fs::path& out) {
            writeSprite(buildSprite(art, name), name, out);
        });
    }

    // All icons share one image, so this one job depends on every icon's recipe. It is added even
    // if there are no icons; the sheet then holds just the blank frame.
    Dependencies needs(*library);
    for (const auto& [name, recipe] : library->icons) needs.addRecipe(recipe);
    add("icons", needs, bakeIcons);
    return jobs;
}

}  // namespace bw::bake
