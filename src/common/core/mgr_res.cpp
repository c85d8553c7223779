/*
 * Turns resource names into file paths, JSON, textures, sheets, sprites and sounds. A name first
 * goes through `getFileName`, which prefers the current language's variant, and `pathOf` makes the
 * result a real path. The `require...` methods throw on failure; the image, sprite and sound
 * makers run the throwing work inside `orNothing`, so a failure becomes a console line and an
 * empty result. Presence checks share the `shipped_` cache, which holds until `rescan` clears it.
 */
#include "common/core/mgr_res.h"

#include "common/core/enc.h"
#include "common/core/log.h"
#include "common/core/sptools.h"
#include "platform/platform.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

/// Where the extension begins: it is always the last four characters.
std::size_t extensionAt(std::string_view name) {
    // A name shorter than four characters gives 0, so the subtraction cannot wrap; "items.jsn"
    // gives 5.
    return name.size() - std::min<std::size_t>(4, name.size());
}

// The suffix is joined without a separator: "ui.jsn" with "zh" gives "uizh.png", and with an empty
// suffix "ui.png".
std::string imageOfSheet(std::string_view description, std::string_view suffix) {
    return fmt::format("{}{}.png", description.substr(0, extensionAt(description)), suffix);
}

/// What `make` gives; if that fails, nothing, and the reason on the console.
template <class Make>
auto orNothing(Log& log, Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const std::exception& error) {
        log.print(error.what());
        // The empty value of whatever `make` returns: a null pointer, or a `NamedSheet` with no
        // sheet and no names.
        return {};
    }
}

}  // namespace

std::string MgrRes::getFileName(std::string_view name) const {
    const auto cut = extensionAt(name);
    const std::string variant = fmt::format("res/{}_{}{}", name.substr(0, cut), language, name.substr(cut));
    // The plain name is returned unchecked, so a result here does not mean that the file exists.
    return isShipped(variant) ? variant : fmt::format("res/{}", name);
}

fs::path MgrRes::pathOf(std::string_view name) const {
    return platform_.files.path(Dir::resource, getFileName(name));
}

bool MgrRes::exists(std::string_view name) const {
    return isShipped(getFileName(name));
}

/// The folder does not change while the game runs, so the disk is asked once a name.
bool MgrRes::isShipped(const std::string& fileName) const {
    // Keys carry the language suffix, so a change of `language` needs no clearing. Absence is
    // remembered too: a file added later stays unseen until `rescan`.
    auto known = shipped_.find(fileName);
    if (known == shipped_.end())
        known = shipped_.emplace(fileName, sptools::fileExists(platform_.files, fileName)).first;
    return known->second;
}

std::optional<std::string> MgrRes::getResString(std::string_view name) const {
    return exists(name) ? readFile(pathOf(name)) : std::nullopt;
}

std::optional<Json> MgrRes::readObjfromFile(std::string_view name) const {
    auto bytes = getResString(name);
    if (!bytes) return std::nullopt;
    return sptools::safeJsnDecode(log_, enc::fromFileForm(std::move(*bytes)));
}

Json MgrRes::requireObj(std::string_view name) const {
    try {
        auto bytes = getResString(name);
        if (!bytes) throw std::runtime_error("the file is missing");
        return decodeJson(enc::fromFileForm(std::move(*bytes)));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
    }
}

TexturePtr MgrRes::requireTexture(std::string_view name) const {
    return platform_.textures.load(pathOf(name));
}

NamedSheet MgrRes::requireSheet(std::string_view description, std::string_view image) const {
    // Both loads stay outside the `try` below, since `requireObj` already puts the file's name in
    // its message and would otherwise get it twice.
    const Json file = requireObj(description);
    ImageSheet sheet{requireTexture(image)};
    NamedSheet named;
    try {
        for (const Json& frame : file.at("options").at("frames")) {
            sheet.frames.push_back({frame.at("x"), frame.at("y"), frame.at("width"), frame.at("height")});
        }
        for (const auto& [name, entry] : file.at("names").items()) {
            const int number = entry;
            // The file counts frames from 1, the code from 0: with three frames, 3 is stored as 2,
            // while 0 and 4 are refused.
            if (number < 1 || number > std::ssize(sheet.frames)) {
                throw std::runtime_error(fmt::format("\"{}\": no frame {}", name, number));
            }
            named.names[name] = number - 1;
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", description, error.what()));
    }
    named.sheet = std::make_shared<const ImageSheet>(std::move(sheet));
    return named;
}

std::optional<MgrRes::SheetFrame> MgrRes::frameOf(const ImageSpec& spec, std::string_view imageSuffix) const {
    const NamedSheet named =
        orNothing(log_, [&] { return requireSheet(spec.sheet, imageOfSheet(spec.sheet, imageSuffix)); });
    // After a failed load `names` is empty, so the lookup misses and the null `sheet` is never
    // handed on. The log then has the load error and this line as well.
    const auto found = named.names.find(spec.name);
    if (found == named.names.end()) {
        log_.debug(fmt::format("mgr_res.newImage error  Frame {} not found", spec.name));
        return std::nullopt;
    }
    log_.debug(found->second + 1);
    return SheetFrame{named.sheet, found->second};
}

std::unique_ptr<Image> MgrRes::newImage(std::string_view name) const {
    return orNothing(log_, [&] { return std::make_unique<Image>(requireTexture(name)); });
}

std::unique_ptr<Image> MgrRes::newImage(const ImageSpec& spec) const {
    if (spec.sheet.empty()) return newImage(spec.name);
    // The language picks the picture here, while `newSprite` passes no suffix. `pathOf` still
    // tries its own variant of the result first, such as "uizh_zh.png".
    const auto frame = frameOf(spec, language);
    return frame ? std::make_unique<Image>(*frame->sheet, frame->index) : nullptr;
}

std::unique_ptr<FrameSprite> MgrRes::newSprite(const ImageSpec& spec) const {
    const auto frame = frameOf(spec, "");
    if (!frame) return nullptr;
    const FrameSequence walking{.name = "walking", .time = 100ms};
    auto sprite = std::make_unique<FrameSprite>(platform_.loop, *frame->sheet, std::vector{walking});
    sprite->setFrame(frame->index);
    return sprite;
}

std::unique_ptr<FrameSprite>
MgrRes::newSpriteSheet(const ImageSpec& spec, std::vector<FrameSequence> sequences, bool autoplay) const {
    // Only `spec.sheet` counts here; `spec.name` is not looked at.
    auto sprite = orNothing(log_, [&] {
        const NamedSheet named = requireSheet(spec.sheet, imageOfSheet(spec.sheet, ""));
        return std::make_unique<FrameSprite>(platform_.loop, *named.sheet, std::move(sequences));
    });
    if (sprite && autoplay) sprite->play();
    return sprite;
}

SoundPtr MgrRes::loadAudio(std::string_view name, SoundPtr (Mixer::*load)(const fs::path&)) const {
    // `pathOf` runs inside the wrapper, so a name that it rejects also ends as a console line and
    // a null sound.
    return orNothing(log_, [&] { return (platform_.mixer.*load)(pathOf(name)); });
}

SoundPtr MgrRes::loadSound(std::string_view name) const {
    return loadAudio(name, &Mixer::loadSound);
}

SoundPtr MgrRes::loadStream(std::string_view name) const {
    return loadAudio(name, &Mixer::loadStream);
}

}  // namespace bw
