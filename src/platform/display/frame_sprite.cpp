/*
 * Shows one frame of a sheet at a time and picks it from the total time played, not by stepping on
 * from the last one. While playing, `advance` runs once a frame and adds to `played_`; `setFrame`
 * sets the place and the time together, so that playing goes on from there.
 */
#include "platform/display/frame_sprite.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace bw {

FrameSprite::FrameSprite(EventLoop& loop, ImageSheet sheet, std::vector<FrameSequence> sequences)
    : loop_(loop), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    if (sheet_.frames.empty()) throw std::invalid_argument("a sprite's sheet has no frames");
    // A nameless sequence, which the loop below fills with the whole sheet.
    if (sequences_.empty()) sequences_.emplace_back();
    for (FrameSequence& each : sequences_) {
        if (each.frames.empty()) {
            each.frames.resize(sheet_.frames.size());
            std::iota(each.frames.begin(), each.frames.end(), 0);
        }
        if (std::ranges::max(each.frames) >= sheet_.frames.size()) {
            throw std::invalid_argument(fmt::format("sequence \"{}\" goes past its sheet's {} frames",
                                                    each.name, sheet_.frames.size()));
        }
    }
    setFrame(0);
}

void FrameSprite::play() {
    if (isPlaying()) return;
    // No time played means the start, or the end of the last run, where the last picture is still
    // up.
    if (played_ == Millis::zero()) showPlace(0);
    playing_ = scope.keep(loop_.onFrame([this] { advance(); }, FramePhase::effects));
}

bool FrameSprite::setSequence(std::string_view name) {
    const auto found = std::ranges::find(sequences_, name, &FrameSequence::name);
    if (found == sequences_.end()) return false;
    pause();
    sequence_ = found - sequences_.begin();
    setFrame(0);
    return true;
}

void FrameSprite::setFrame(std::size_t place) {
    // The constructor leaves no sequence empty, so the subtraction cannot wrap.
    showPlace(std::min(place, sequence().frames.size() - 1));
    played_ = pictureTime() * place_;
}

Millis FrameSprite::pictureTime() const {
    return sequence().time > Millis::zero() ? sequence().time / sequence().frames.size() : kFrameTime;
}

void FrameSprite::showPlace(std::size_t place) {
    place_ = place;
    show(sheet_.texture, sheet_.frames[sequence().frames[place]]);
}

void FrameSprite::advance() {
    played_ += kFrameTime;
    const std::size_t count = sequence().frames.size();
    // The slack keeps a sum that rounding left a hair short from holding a picture one frame
    // longer.
    const auto pictures = static_cast<std::size_t>((played_ + kTimeSlack) / pictureTime());
    // With 4 pictures and 2 loops, count 5 shows place 1 and count 8 ends it.
    if (sequence().loopCount <= 0 || pictures < count * sequence().loopCount)
        return showPlace(pictures % count);

    // Pictures shorter than a frame can be skipped, the last one included.
    showPlace(count - 1);
    // Reset before the listener is called, so that it can call `play` to start again.
    played_ = {};
    pause();
    if (const auto call = onEnded) call();
}

}  // namespace bw
