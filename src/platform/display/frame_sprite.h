/// An image that plays sequences of a sheet's frames.
#pragma once

#include "platform/base/event_loop.h"
#include "platform/display/shapes.h"

namespace bw {

struct FrameSequence {
    std::string name;
    std::vector<std::size_t> frames;  ///< Of the sheet, from 0. Empty for all of them, in order.
    Millis time{};                    ///< Of one pass. With none, each picture lasts one frame.
    int loopCount = 0;                ///< How many passes; 0 is for ever.
};

class FrameSprite : public Image {
public:
    /// Stands at the start of the first sequence; without any, there is one of the whole sheet. Throws
    /// `std::invalid_argument` for an empty sheet or a frame that it lacks.
    FrameSprite(EventLoop& loop, ImageSheet sheet, std::vector<FrameSequence> sequences = {});

    /// After the last pass of a sequence that does not loop for ever. The last picture stays.
    std::function<void()> onEnded;

    /// Goes on from the picture shown, or starts again after the end.
    void play();
    void pause() { playing_.cancel(); }
    bool isPlaying() const { return playing_.active(); }

    /// Stops at the start of that sequence. False, and no change, for an unknown name.
    bool setSequence(std::string_view name);
    const FrameSequence& sequence() const { return sequences_[sequence_]; }

    /// The place within the sequence, from 0. One past its end means the last.
    void setFrame(std::size_t place);
    std::size_t frame() const { return place_; }

private:
    Millis pictureTime() const;
    void showPlace(std::size_t place);
    void advance();

    EventLoop& loop_;
    ImageSheet sheet_;
    std::vector<FrameSequence> sequences_;
    std::size_t sequence_ = 0;
    std::size_t place_ = 0;
    Millis played_{};  ///< Over all passes.
    Ticket playing_;
};

}  // namespace bw
