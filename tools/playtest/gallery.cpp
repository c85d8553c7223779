#include "playtest/gallery.h"

#include "playtest/exhibits/exhibits.h"
#include "playtest/mid_game.h"
#include "playtest/scratch_folder.h"

#include <fmt/core.h>

#include <cctype>

namespace bw::playtest {
namespace {

bool holdsPlaceholder(std::string_view text) {
    for (auto brace = text.find('{'); brace < text.size() - 1; brace = text.find('{', brace + 1)) {
        if (std::isdigit(static_cast<unsigned char>(text[brace + 1]))) return true;
    }
    return false;
}

bool isOnScreen(const Rect& bounds, const Stage& stage) {
    constexpr double kRounding = 0.5;
    const Rect screen{-kRounding, -kRounding, stage.size().width + 2 * kRounding,
                      stage.size().height + 2 * kRounding};
    return screen.contains({bounds.left, bounds.top}) && screen.contains({bounds.right(), bounds.bottom()});
}

std::vector<std::string> visit(const Exhibit& exhibit, const AppOptions& options,
                               const std::optional<fs::path>& picture) {
    const ScratchFolder data;
    Driver driver(data.asDataFolder(options));
    driver.wait(kFrameTime);  // for the server's clock
    try {
        playToMidGame(driver.game());
        exhibit.arrange(driver);
        driver.settle();
        if (picture) driver.shot(*picture);
    } catch (const std::exception& error) {
        driver.errors.emplace_back(error.what());
    }
    std::vector<std::string> errors = flawsOnScreen(driver.platform().stage);
    errors.insert(errors.begin(), driver.errors.begin(), driver.errors.end());
    return errors;
}

std::vector<std::string> screenNames(const AppOptions& options) {
    const ScratchFolder data;
    const App app(data.asDataFolder(options));
    std::vector<std::string> names = app.platform.scenes.names();
    for (const std::string& popup : app.mgr_popup.names()) names.push_back(popup);
    return names;
}

}  // namespace

std::vector<std::string> flawsOnScreen(Stage& stage) {
    std::vector<std::string> flaws;
    visitTree(stage.root(), [&](Node& node) {
        auto* laidOut = dynamic_cast<TuiNode*>(&node);
        if (!laidOut || !node.isShown()) return;
        const auto note = [&](std::string_view flaw) {
            flaws.push_back(fmt::format("{} {}", laidOut->get_full_id(), flaw));
        };

        if (laidOut->tui_type == TuiType::button && !isClipped(node) &&
            !isOnScreen(touchBounds(node), stage)) {
            note("is off the screen");
        }
        if (const auto* label = dynamic_cast<const Label*>(laidOut)) {
            if (label->overflows()) note(fmt::format("overflows with \"{}\"", label->getText()));
            if (holdsPlaceholder(label->getText())) note(fmt::format("shows \"{}\"", label->getText()));
        }
    });
    return flaws;
}

GalleryReport gallery(const AppOptions& options, const std::optional<fs::path>& folder,
                      std::string_view only) {
    GalleryReport report;
    std::vector<std::string> unseen = only.empty() ? screenNames(options) : std::vector<std::string>();
    for (const Exhibit& exhibit : exhibits()) {
        if (exhibit.name.find(only) == std::string::npos) continue;
        fmt::print(stderr, "{}\n", exhibit.name);
        std::erase(unseen, exhibit.name);

        const std::string file = exhibit.name + ".png";
        for (const std::string& error :
             visit(exhibit, options, folder ? std::optional(*folder / file) : std::nullopt)) {
            report.errors.push_back(fmt::format("{}: {}", exhibit.name, error));
        }
        if (folder && isFile(*folder / file)) report.shots.push_back(file);
    }
    for (const std::string& name : unseen)
        report.errors.push_back(name + ": the gallery has no exhibit of it");
    return report;
}

}  // namespace bw::playtest
