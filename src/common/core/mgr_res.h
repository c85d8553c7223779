/// The read-only files under "res/". A name is a path below it, such as "dat/items.jsn"; a variant for the
/// current language, "dat/items_zh.jsn", takes its place where one is shipped.
#pragma once

#include "common/core/json.h"
#include "platform/device/files.h"
#include "platform/device/mixer.h"
#include "platform/display/frame_sprite.h"

#include <map>
#include <unordered_map>

namespace bw {

class Log;
class Platform;

/// An image file, or with `sheet` the frame `name` of that sheet description.
struct ImageSpec {
    std::string sheet;
    std::string name;
};

/// A sheet with the names of its frames.
struct NamedSheet {
    std::shared_ptr<const ImageSheet> sheet;
    std::map<std::string, std::size_t, std::less<>> names;  ///< To the index in `frames`, from 0.
};

class MgrRes {
public:
    MgrRes(Platform& platform, Log& log) : platform_(platform), log_(log) {}

    /// The code that variants are chosen by; `MgrLang` sets it.
    std::string language = "en";

    /// With its "res/".
    std::string getFileName(std::string_view name) const;

    /// What is there is looked up once and remembered; this forgets it, for texts that are loaded again.
    void rescan() { shipped_.clear(); }

    struct FileNameArray {
        std::string fn;
        Dir dir;
    };
    FileNameArray getFileNameArray(std::string_view name) const { return {getFileName(name), Dir::resource}; }

    /// Where the file is on this machine. Throws `std::invalid_argument` for a name that leads elsewhere.
    fs::path pathOf(std::string_view name) const;
    bool exists(std::string_view name) const;

    std::optional<std::string> getResString(std::string_view name) const;

    /// Plain or scrambled. Nothing for a missing file; nothing, and an entry in the log, for a broken one.
    std::optional<Json> readObjfromFile(std::string_view name) const;

    /// For what the game cannot do without: these throw `std::runtime_error`, naming the file.
    Json requireObj(std::string_view name) const;
    TexturePtr requireTexture(std::string_view name) const;
    NamedSheet requireSheet(std::string_view description, std::string_view image) const;

    /// These are empty when a file or a frame is missing or broken.
    std::unique_ptr<Image> newImage(std::string_view name) const;
    std::unique_ptr<Image> newImage(const ImageSpec& spec) const;
    std::unique_ptr<FrameSprite> newSprite(const ImageSpec& spec) const;  ///< Standing on the named frame.
    std::unique_ptr<FrameSprite> newSpriteSheet(const ImageSpec& spec, std::vector<FrameSequence> sequences,
                                                bool autoplay = false) const;
    SoundPtr loadSound(std::string_view name) const;
    SoundPtr loadStream(std::string_view name) const;

private:
    struct SheetFrame {
        std::shared_ptr<const ImageSheet> sheet;
        std::size_t index;
    };

    std::optional<SheetFrame> frameOf(const ImageSpec& spec, std::string_view imageSuffix) const;
    SoundPtr loadAudio(std::string_view name, SoundPtr (Mixer::*load)(const fs::path&)) const;
    bool isShipped(const std::string& fileName) const;

    Platform& platform_;
    Log& log_;
    /// Whether each file name asked for is there. A screen asks for dozens, most of them twice (its
    /// language's variant first), and a look at the disk for each cost a third of building the workshop.
    mutable std::unordered_map<std::string, bool> shipped_;
};

}  // namespace bw
