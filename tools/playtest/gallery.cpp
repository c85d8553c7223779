#include "playtest/gallery.h"

#include "platform/base/utf8.h"
#include "playtest/exhibits/exhibits.h"
#include "playtest/mid_game.h"
#include "playtest/scratch_folder.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace bw::playtest {
namespace {

bool holdsPlaceholder(std::string_view text) {
    for (auto brace = text.find('{'); brace < text.size() - 1; brace = text.find('{', brace + 1)) {
        if (std::isdigit(static_cast<unsigned char>(text[brace + 1]))) return true;
    }
    return false;
}

/// Chinese characters, and the punctuation and full-width forms that are set among them.
bool isChinese(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

/// Chinese sets its words side by side; a half-width blank between two of them is a join gone wrong.
bool partsChineseWords(std::string_view text) {
    char32_t beforeBlank = 0;
    bool inBlank = false;
    for (char32_t previous = 0; !text.empty();) {
        const char32_t c = utf8::pop(text);
        if (c == U' ' || c == U'\u00A0') {
            if (!inBlank) beforeBlank = previous;
            inBlank = true;
        } else {
            if (inBlank && isChinese(beforeBlank) && isChinese(c)) return true;
            inBlank = false;
        }
        previous = c;
    }
    return false;
}

bool isOnScreen(const Rect& bounds, const Stage& stage) {
    constexpr double kRounding = 0.5;
    const Rect screen{-kRounding, -kRounding, stage.size().width + 2 * kRounding,
                      stage.size().height + 2 * kRounding};
    return screen.contains({bounds.left, bounds.top}) && screen.contains({bounds.right(), bounds.bottom()});
}

/// The lines of a label's text in content units, where letters are drawn.
struct Lettering {
    const OutlinedLabel* label;
    const Node* layer;        ///< The scene or overlay that it belongs to.
    std::vector<Rect> lines;  ///< What the clips around it leave of each.
    bool isCut = false;       ///< A clip cuts through a line, rather than holding or hiding it whole.
};

/// What the clips of the groups around a node leave of a rectangle in content units, and whether one
/// of them cut it. A group called "rolling" is a window that texts pass through, and may cut them.
std::optional<Rect> unclipped(const Node& node, Rect rect, bool& isCut) {
    constexpr double kSlack = 1;
    for (const Group* group = node.parent(); group; group = group->parent()) {
        if (group->clip.empty()) continue;
        std::optional<Rect> left;
        for (const Rect& window : group->clip) {
            const auto inside = rect.intersection(group->contentTransform().apply(window));
            if (inside && inside->width > 0 && inside->height > 0)
                left = left ? left->united(*inside) : *inside;
        }
        if (!left) return std::nullopt;
        if (group->id != "rolling")
            isCut |= left->width < rect.width - kSlack || left->height < rect.height - kSlack;
        rect = *left;
    }
    return rect;
}

const Node* layerOf(const Node& node, Stage& stage) {
    const Node* layer = &node;
    while (layer->parent() && layer->parent() != &stage.scenes() && layer->parent() != &stage.overlays())
        layer = layer->parent();
    return layer;
}

bool isToast(const Node& layer) {
    const auto* laidOut = dynamic_cast<const TuiNode*>(&layer);
    return laidOut && (laidOut->filename == "obj_tip" || laidOut->filename == "obj_tip2");
}

/// Sharing less than a pixel of the art either way is touching, not covering.
bool cover(const Rect& one, const Rect& other) {
    constexpr double kSlack = 1;
    const auto shared = one.intersection(other);
    return shared && shared->width > kSlack && shared->height > kSlack;
}

bool cover(const Lettering& one, const Lettering& other) {
    return std::ranges::any_of(one.lines, [&](const Rect& line) {
        return std::ranges::any_of(other.lines, [&](const Rect& below) { return cover(line, below); });
    });
}

/// What a finger carries about is called "floating".
bool isDragged(const Node& node) {
    for (const Node* around = &node; around; around = around->parent())
        if (around->id == "floating") return true;
    return false;
}

std::vector<Lettering> letteringOn(Stage& stage) {
    std::vector<Lettering> all;
    visitTree(stage.root(), [&](Node& node) {
        const auto* label = dynamic_cast<const OutlinedLabel*>(&node);
        if (!label || !node.isShown() || label->getText().find_first_not_of(" \n") == std::string::npos)
            return;
        Lettering text{label, layerOf(node, stage), {}};
        const Text& drawn = label->textObject();
        for (const Rect& line : drawn.lineBounds()) {
            const auto shown = unclipped(drawn, drawn.contentTransform().apply(line), text.isCut);
            if (shown) text.lines.push_back(*shown);
        }
        // What a finger drags lies over the rest for a moment, as it should.
        if (!text.lines.empty() && !isDragged(node)) all.push_back(std::move(text));
    });
    return all;
}

/// Texts over texts of the same screen, a toast over a text of the screen in front, and texts cut by a
/// clip. What lies beneath an open dialog is dimmed, and no longer counts.
void findCoveredTexts(Stage& stage, std::vector<std::string>& flaws) {
    const std::vector<Lettering> all = letteringOn(stage);
    const Node* front = nullptr;
    for (const Lettering& text : all)
        if (!isToast(*text.layer)) front = text.layer;

    const auto name = [](const Lettering& text) { return text.label->get_full_id(); };
    for (auto one = all.begin(); one != all.end(); ++one) {
        if (one->isCut)
            flaws.push_back(
                fmt::format("{} is cut by its clip with \"{}\"", name(*one), one->label->getText()));
        for (auto later = std::next(one); later != all.end(); ++later) {
            if (!cover(*one, *later)) continue;
            if (isToast(*later->layer) && one->layer == front)
                flaws.push_back(fmt::format("a toast covers {}", name(*one)));
            else if (later->layer == one->layer)
                flaws.push_back(fmt::format("{} and {} overlap", name(*one), name(*later)));
        }
    }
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
            if (partsChineseWords(label->getText()))
                note(fmt::format("has a blank between Chinese words in \"{}\"", label->getText()));
        }
    });
    findCoveredTexts(stage, flaws);
    return flaws;
}

GalleryReport gallery(const AppOptions& options, const std::optional<fs::path>& folder, std::string_view only,
                      GalleryPart part) {
    GalleryReport report;
    std::vector<std::string> unseen =
        only.empty() && part.index == 0 ? screenNames(options) : std::vector<std::string>();
    const Exhibits all = exhibits();
    for (std::size_t at = 0; at < all.size(); ++at) {
        const Exhibit& exhibit = all[at];
        if (exhibit.name.find(only) == std::string::npos) continue;
        std::erase(unseen, exhibit.name);  // whichever part shows it
        if (at % part.count != part.index) continue;
        fmt::print(stderr, "{}\n", exhibit.name);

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
