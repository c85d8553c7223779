/*
 * Builds a SpriteData from parsed JSON in an order that matters: images, then the modules that
 * refer to them by number, then frames, then the animations that share those frames. Module ids go
 * through normalModuleId both when stored and when looked up, so their case does not matter. Any
 * standard exception on the way leaves parse as a runtime_error that begins with the file's name.
 */
#include "common/core/sprite_data.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cctype>

namespace bw {
namespace {

/// A member that may be left out reads as an empty table.
const Json& tableOf(const Json& file, const char* name) {
    // Static, because the function returns a reference to it.
    static const Json kEmpty = Json::object();
    return file.contains(name) ? file.at(name) : kEmpty;
}

Point pointOf(const Json& record) {
    return {record.value("x", 0.0), record.value("y", 0.0)};
}

SpriteData::Flags flagsOf(const Json& record, std::initializer_list<std::string_view> fields) {
    SpriteData::Flags flags;
    for (const auto field : fields) {
        const std::string flag = memberText(record, field);
        // The flags add up over the fields, and it does not matter which field holds which:
        // "+ROT_90" in flag1 works as it does in flag3.
        flags.flipX |= flag == "+FLIP_X";
        flags.flipY |= flag == "+FLIP_Y";
        flags.rot90 |= flag == "+ROT_90";
    }
    return flags;
}

void readModules(const Json& file, SpriteData& data) {
    for (const auto& [id, module] : tableOf(file, "modules").items()) {
        const auto image = module.at("imageId").get<std::size_t>();
        // The file counts images from 1. A negative number turns into a huge unsigned one, so it
        // is refused as well.
        if (image < 1 || image > data.sheet.size()) {
            throw std::runtime_error(fmt::format("module {}: no image {}", id, image));
        }
        const Point at = pointOf(module);
        data.modules[normalModuleId(id)] = {data.sheet[image - 1],
                                            {at.x, at.y, module.at("width"), module.at("height")}};
    }
    // Does nothing if the file has a module with this id.
    data.modules.try_emplace(std::string(kNoModule));
}

void readAnimations(const Json& file, SpriteData& data) {
    std::unordered_map<std::string, std::shared_ptr<const SpriteData::Frame>> frames;
    for (const auto& [id, parts] : tableOf(file, "frames").items()) {
        SpriteData::Frame frame;
        for (const Json& part : parts) {
            frame.push_back({normalModuleId(memberText(part, "moduleId")), pointOf(part),
                             flagsOf(part, {"flag1", "flag2", "flag3"})});
        }
        frames[id] = std::make_shared<const SpriteData::Frame>(std::move(frame));
    }
    for (const auto& [name, steps] : tableOf(file, "anim").items()) {
        SpriteData::Animation& animation = data.anim[name];
        for (const Json& step : steps) {
            // For an unknown frameId the lookup inserts an empty pointer, so the step stays, with
            // its time but no frame. Steps share ownership of their frames, which therefore
            // outlive the local map.
            animation.push_back({frames[memberText(step, "frameId")], step.at("time"), pointOf(step),
                                 flagsOf(step, {"flag"})});
        }
    }
}

}  // namespace

std::string normalModuleId(std::string_view id) {
    std::string normal(id);
    for (char& c : normal)
        c = c == 'x' || c == 'X' ? 'x' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return normal;
}

SpriteData SpriteData::parse(std::string name, const Json& file,
                             const std::function<TexturePtr(const std::string&)>& loadImage) {
    SpriteData data{std::move(name)};
    try {
        if (!file.is_object()) throw std::runtime_error("it must hold one JSON object");
        for (const Json& image : tableOf(file, "images"))
            data.sheet.push_back(loadImage(image.at("filename")));
        readModules(file, data);
        readAnimations(file, data);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", data.name, error.what()));
    }
    return data;
}

// Null for an unknown id. The result points into the map, so it must not be kept longer than this
// SpriteData.
const SpriteData::Module* SpriteData::findModule(std::string_view id) const {
    const auto found = modules.find(normalModuleId(id));
    return found == modules.end() ? nullptr : &found->second;
}

void SpriteData::clear() {
    sheet.clear();
    // Modules hold textures too, so emptying the sheet alone would not let go of them. The entries
    // stay, and findModule still finds them.
    for (auto& [id, module] : modules) module.texture.reset();
}

}  // namespace bw
