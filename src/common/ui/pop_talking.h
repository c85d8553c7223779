/// A short conversation over a dimmed screen, typed out page by page. It is no popup: it lies above
/// everything, outlasts a change of scene, and only its last Continue removes it.
#pragma once

#include "common/core/sprite_data.h"
#include "common/core/taskengine.h"
#include "common/ui/layout_owner.h"

namespace bw {

struct TalkingParams {
    std::string dialog;  ///< Text keys joined by "|", one page each.
    std::function<void()> onFinished;
    SpriteDataPtr spriteData;        ///< Its "button" animation plays beside Continue.
    std::function<void()> playBlip;  ///< The sound of the typing.
};

class TalkingDialog final : public Group, public LayoutOwner {
public:
    static TalkingDialog& show(Toolkit& toolkit, TalkingParams params);

    TalkingDialog(Toolkit& toolkit, TalkingParams params);

private:
    bool startPage(std::size_t page);
    void type();
    void next();

    TalkingParams params_;
    std::vector<std::string> pages_;
    std::size_t page_ = 0;
    std::size_t nextByte_ = 1;  ///< How much the next tick shows.
    bool pageFinished_ = false;
    TaskPtr typing_;
};

}  // namespace bw
