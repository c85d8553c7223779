/// The curtain behind which a stage is built: it closes, the map's name slides past, and it opens again.
#pragma once

#include "platform/display/node.h"

namespace bw {

class AnimatedSprite;
class TuiNode;
struct Context;

/// It covers the content area, starts by itself, runs on real time, and removes itself in the end.
class LoadingCurtain final : public Group {
public:
    struct Cues {
        std::function<void()> onClosed;
        std::function<void()> onBuild;  ///< When the name has stood for a moment.
        std::function<void()> onOpened;
    };

    LoadingCurtain(Context& ctx, const std::string& mapId, Cues cues);

private:
    void showName();
    void buildAndMoveOn();
    void open();

    Context& ctx_;
    Cues cues_;
    AnimatedSprite& curtain_;
    Group& overlay_ = add<Group>();
    TuiNode& layout_;
};

}  // namespace bw
