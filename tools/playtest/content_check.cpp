/*
 * Looks for resources and texts that the game names but does not have, and returns them as sorted
 * lines of text. For each of three languages, a fresh App on a scratch data folder checks the
 * references from the tables, the two films, and then the layouts and sprites found under the
 * resource folder. Helpers report by throwing or by adding to a shared set, and the loops around
 * them catch, so one fault does not end the search. The check of the screens takes the same way
 * through the languages but leaves the finding to the gallery.
 */
#include "playtest/content_check.h"

#include "platform/device/clip.h"
#include "playtest/gallery.h"
#include "playtest/scratch_folder.h"
#include "state/tables/references.h"
#include "town/front/screens.h"

#include <fmt/core.h>

#include <cctype>
#include <set>

namespace bw::playtest {
namespace {

using Errors = std::set<std::string>;

/// Runs the check with each language on the device. What it throws is one more error.
std::vector<std::string> inEachLanguage(AppOptions options,
                                        const std::function<void(const AppOptions&, Errors&)>& check) {
    // A set, so that a fault found in all three languages is told once, and the list comes out
    // sorted. Messages that name the language stay apart.
    Errors errors;
    for (const char* locale : {"en_US", "zh_CN", "zh_TW"}) {
        options.platform.locale = Locale::parse(locale);
        try {
            check(options, errors);
        } catch (const std::exception& error) {
            errors.insert(error.what());
        }
    }
    return {errors.begin(), errors.end()};
}

// Textures and music are really loaded, so a damaged file can show up as well as a missing one.
// For other kinds of file it is enough that they exist.
void requireFile(App& app, const std::string& name) {
    if (name.ends_with(".png")) {
        app.mgr_res.requireTexture(name);
    } else if (name.ends_with(".mp3")) {
        app.platform.mixer.loadStream(app.mgr_res.pathOf(name));
    } else if (!app.mgr_res.exists(name)) {
        throw std::runtime_error(fmt::format("no file \"{}\"", name));
    }
}

void require(App& app, const Reference& reference) {
    const std::string& name = reference.name;
    const auto expect = [&](bool there, std::string_view what, std::string_view where) {
        if (!there) throw std::runtime_error(fmt::format("no {} \"{}\" in {}", what, name, where));
    };
    // Loaded on demand, because only animations and modules have a sprite to look into.
    const auto sprite = [&] { return app.asprite.newSpriteData(reference.sprite); };

    using enum Reference::Kind;
    switch (reference.kind) {
    case icon: return expect(app.mgr_game.icons.contains(name), "icon", "the atlas");
    case file: return requireFile(app, name);
    case animation: return expect(sprite()->anim.contains(name), "animation", reference.sprite);
    case module: return expect(sprite()->findModule(name), "module", reference.sprite);
    case particle: return expect(app.aparticle.hasType(name), "particle type", "dat/particle.jsn");
    case text: return expect(app.mgr_lang.stringExists(name), "text", app.mgr_lang.getLang());
    }
}

/// Two letters in a row are a word, and a word needs translating. "Lv." is the same everywhere.
bool holdsWords(std::string_view text) {
    // "Lv.10" leaves "10", which holds no word, whereas "Lv.10 Boss" still does.
    if (text.starts_with("Lv.")) text.remove_prefix(3);
    // The letters are taken as unsigned char because isalpha is undefined for negative values,
    // which the bytes of UTF-8 text can have where char is signed.
    const auto letters = [](unsigned char a, unsigned char b) { return std::isalpha(a) && std::isalpha(b); };
    return std::ranges::adjacent_find(text, letters) != text.end();
}

/// The films that the screens play, which no table names.
void checkFilms(App& app, Errors& errors) {
    for (const auto& [screen, film] :
         {std::pair{"scn_opening", kOpeningFilm}, {"scn_gameover", kEndingFilm}}) {
        try {
            if (!app.mgr_res.exists(film)) throw std::runtime_error("it is missing");
            // The clip is built only to see whether the film opens, and is dropped at once.
            const Clip clip(app.mgr_res.pathOf(film));
        } catch (const std::exception& error) {
            errors.insert(fmt::format("{}: no film \"{}\": {}", screen, film, error.what()));
        }
    }
}

// A label with words in it must have a text under its full id in the current language. Labels with
// only digits or signs are left alone.
void checkLayout(App& app, const std::string& file, Errors& errors) {
    const auto layout = app.mgr_tui.loadtui(file);
    visitTree(*layout, [&](Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        if (!label || !holdsWords(label->getText()) || app.mgr_lang.stringExists(label->get_full_id()))
            return;
        errors.insert(
            fmt::format("{}: no text \"{}\" in {}", file, label->get_full_id(), app.mgr_lang.getLang()));
    });
}

void checkSprite(App& app, const std::string& file, Errors& errors) {
    const SpriteDataPtr sprite = app.asprite.newSpriteData(file);
    for (const auto& [name, steps] : sprite->anim) {
        for (const SpriteData::Step& step : steps) {
            if (!step.frame)
                errors.insert(fmt::format("{}: \"{}\" shows a frame that is not there", file, name));
            // A step without a frame has been reported above. The empty frame put in its place
            // lets the loop run zero times instead of reading through null.
            for (const SpriteData::Part& part : step.frame ? *step.frame : SpriteData::Frame()) {
                if (!sprite->findModule(part.moduleId))
                    errors.insert(fmt::format("{}: no module \"{}\"", file, part.moduleId));
            }
        }
    }
}

void checkResources(const AppOptions& options, Errors& errors) {
    // The folder is declared before the app and so outlives it: the app is destroyed first, while
    // its data folder is still there.
    const ScratchFolder data;
    App app(data.asDataFolder(options));
    for (const Reference& reference : listReferences(app.mgr_game.tables())) {
        try {
            require(app, reference);
        } catch (const std::exception& error) {
            errors.insert(fmt::format("{}: {}", reference.place.text(), error.what()));
        }
    }

    checkFilms(app, errors);

    const fs::path& res = options.platform.folders.res;
    // Links to folders are followed, so that resources which are only linked in are checked too.
    for (const auto& entry :
         fs::recursive_directory_iterator(res, fs::directory_options::follow_directory_symlink)) {
        // Errors and loaders both use the path relative to the resource folder, and the
        // "dat/sprite_" test below relies on it.
        const std::string file = entry.path().lexically_relative(res);
        try {
            if (file.ends_with(".tui")) checkLayout(app, file, errors);
            if (file.starts_with("dat/sprite_")) checkSprite(app, file, errors);
        } catch (const std::exception& error) {
            errors.insert(error.what());
        }
    }
}

}  // namespace

std::vector<std::string> checkContent(const AppOptions& options) {
    return inEachLanguage(options, checkResources);
}

std::vector<std::string> checkScreens(const AppOptions& options) {
    // Each language opens the screens afresh, and errors that repeat between languages fall
    // together in the set.
    return inEachLanguage(options, [](const AppOptions& inLanguage, Errors& errors) {
        for (std::string& error : gallery(inLanguage, std::nullopt).errors) errors.insert(std::move(error));
    });
}

}  // namespace bw::playtest
