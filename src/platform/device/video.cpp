/*
 * Shows a film in step with the game's frames and plays its sound through the mixer. `load` opens
 * the clip, `advance` moves the time on with each frame, and `paint` draws the picture for that
 * time. `updateSound` starts or cancels the sound whenever playing or the system's state changes.
 * Errors are kept in `error_` and reported by the next `advance`, so `failed` is not emitted from
 * within `load` or `paint`.
 */
#include "platform/device/video.h"

#include "platform/base/file_io.h"
#include "platform/device/clip.h"
#include "platform/display/draw_list.h"

#include <fmt/core.h>

#include <stdexcept>

namespace bw {
namespace {

// The smaller scale wins: 1280 by 720 in a box of 480 by 320 is scaled by 0.375 to 480 by 270,
// leaving 25 above and below.
Rect fitted(const Rect& picture, const Rect& box) {
    const double scale = std::min(box.width / picture.width, box.height / picture.height);
    const Size size{picture.width * scale, picture.height * scale};
    return {box.centre().x - size.width / 2, box.centre().y - size.height / 2, size.width, size.height};
}

}  // namespace

Video::Video(EventLoop& loop, Mixer& mixer, System& system, const Rect& area)
    : mixer_(mixer), system_(system) {
    setPosition(area.centre());
    width = area.width;
    height = area.height;
    scope += loop.onFrame([this] { advance(); });
    scope += system.events.listen([this](SystemEvent) { updateSound(); });
}

Video::~Video() = default;

void Video::preload() {
    try {
        Clip::preload();
    } catch (const std::exception&) {
        // The first film says so, in the frame that shows it.
    }
}

void Video::load(const fs::path& file) {
    pause();
    file_ = file;
    time_ = {};
    clip_.reset();
    error_.reset();
    if (!isFile(file)) return noteError(VideoError::Code::missing, "it is missing");
    try {
        auto clip = std::make_unique<Clip>(file);
        if (mixer_.isAudible()) samples_ = clip->sound(Mixer::kSampleRate);
        // Set last, so a clip whose sound cannot be read is never played.
        clip_ = std::move(clip);
    } catch (const std::runtime_error& error) {
        noteError(VideoError::Code::unplayable, error.what());
    }
}

void Video::play() {
    // At the end of the film this does nothing; loading it again sets the time back.
    playing_ = isAlive() && clip_ && !reached(time_, clip_->length());
    updateSound();
}

void Video::pause() {
    playing_ = false;
    updateSound();
}

void Video::advance() {
    if (error_) {
        pause();
        clip_.reset();
        // `error_` is emptied before the listeners run, so one of them can load another film and
        // have its error kept.
        return failed.emit(*std::exchange(error_, std::nullopt));
    }
    if (!playing_ || system_.isSuspended()) return;
    time_ += kFrameTime;
    if (!reached(time_, clip_->length())) return;
    // Paused before the signal, so that a listener can load and play the next film.
    pause();
    ended.emit();
}

void Video::updateSound() {
    if (!playing_ || system_.isSuspended()) return sound_.cancel();
    // Sound that is already running is left alone, as starting it again would interrupt it.
    if (sound_.active()) return;
    // Doubled after rounding, so the offset is even and falls on a left sample: 1.5 s gives 66150
    // pairs, or 132300 samples.
    const auto played = 2 * static_cast<std::ptrdiff_t>(time_ / 1s * Mixer::kSampleRate);
    // The sound may be shorter than the picture; the limit then leaves an empty range.
    sound_ =
        mixer_.playSoundtrack({samples_.begin() + std::min(played, std::ssize(samples_)), samples_.end()});
}

void Video::paint(DrawList& list, const Pen& pen) const {
    if (!clip_ || error_) return;
    try {
        clip_->show(time_, *picture_);
    } catch (const std::runtime_error& error) {
        return noteError(VideoError::Code::unplayable, error.what());
    }
    list.image(pen, fitted(picture_->area(), box()), picture_, picture_->area());
}

void Video::noteError(VideoError::Code code, std::string_view why) const {
    error_ = {code, fmt::format("The video {} cannot be played: {}.", file_.filename().string(), why)};
}

}  // namespace bw
