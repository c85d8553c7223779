/// Plays an MP4 file with its sound, as large as fits into the node's box. It keeps time by the frame and
/// stands still while the app is suspended. Pictures are decoded only when they are drawn.
#pragma once

#include "platform/device/mixer.h"
#include "platform/device/system.h"
#include "platform/display/shapes.h"

namespace bw {

class Clip;

struct VideoError {
    enum class Code { missing = 1, unplayable };

    Code code;
    std::string message;  ///< Names the file.
};

class Video final : public Shape {
public:
    /// Its position is the centre of `area`.
    Video(EventLoop& loop, Mixer& mixer, System& system, const Rect& area);
    ~Video() override;

    /// Loads the libraries that decode films, if they are not yet, and tells nothing of trouble: the film
    /// that needs them reports it. Safe on any thread, and meant for one of its own, since it takes some 35
    /// ms.
    static void preload();

    /// Shows the file's first picture and waits for `play`. Never throws: trouble comes through `failed`.
    void load(const std::filesystem::path& file);

    /// Does nothing without a file or at its end, where the last picture stays.
    void play();
    void pause();

    bool isPlaying() const { return playing_; }
    Millis currentTime() const { return time_; }

    /// One of the two comes, once for a file, in a later frame and never after the node's removal.
    Signal<> ended;
    Signal<const VideoError&> failed;

protected:
    void paint(DrawList& list, const Pen& pen) const override;
    void onSilenced() override { pause(); }

private:
    void advance();
    void updateSound();
    void noteError(VideoError::Code code, std::string_view why) const;

    Mixer& mixer_;
    System& system_;
    std::filesystem::path file_;
    std::unique_ptr<Clip> clip_;
    std::shared_ptr<Texture> picture_ = std::make_shared<Texture>(Texture{.smooth = true});
    std::vector<std::int16_t> samples_;
    Handle sound_;
    Millis time_{};
    bool playing_ = false;
    mutable std::optional<VideoError> error_;  ///< Not yet told. Drawing can come upon one, too.
};

}  // namespace bw
