/// What a "dat/sprite_*.jsn" holds: images cut into modules, frames put together from modules, and named
/// animations that step through frames.
#pragma once

#include "common/core/json.h"
#include "platform/display/texture.h"

#include <functional>
#include <map>
#include <unordered_map>

namespace bw {

/// The module that draws nothing: a part is hidden by replacing its module with this one.
inline constexpr std::string_view kNoModule = "0xFFFF";

/// Upper case but for the "x": "0xffff" and "0XFFFF" are both "0xFFFF".
std::string normalModuleId(std::string_view id);

struct SpriteData {
    struct Module {
        TexturePtr texture;
        Rect source;
    };

    /// Flipped first, then turned clockwise.
    struct Flags {
        bool flipX = false, flipY = false, rot90 = false;
    };

    struct Part {
        std::string moduleId;  ///< In normal form.
        Point at;              ///< Of the module's top left corner.
        Flags flags;
    };

    using Frame = std::vector<Part>;

    struct Step {
        std::shared_ptr<const Frame> frame;  ///< Empty when the file lacks it.
        double time = 0;                     ///< In ticks of the sprite's frame rate.
        Point offset;
        Flags flags;
    };

    using Animation = std::vector<Step>;

    std::string name;  ///< Of its file.
    std::vector<TexturePtr> sheet;
    std::unordered_map<std::string, Module> modules;
    std::map<std::string, Animation, std::less<>> anim;

    /// Throws `std::runtime_error`, naming the file, for anything malformed.
    static SpriteData parse(std::string name, const Json& file,
                            const std::function<TexturePtr(const std::string& filename)>& loadImage);

    /// By an id in any case. `kNoModule` is in all sprite data, without a texture.
    const Module* findModule(std::string_view id) const;

    /// Lets go of the images; nothing is drawn from it after this.
    void clear();
};

using SpriteDataPtr = std::shared_ptr<const SpriteData>;

}  // namespace bw
