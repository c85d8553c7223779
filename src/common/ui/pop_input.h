/// Asks for one line of text.
#pragma once

#include "common/ui/popup.h"

namespace bw {

class InputField;

class InputPopup final : public Popup {
public:
    static constexpr const char* kName = "common.pop_input";

    /// The callbacks run once it has closed, before the scene below hears of that.
    struct Params {
        std::string title, msg;
        std::function<void(const std::string& text)> onOk;  ///< Without one, the text goes to the debug log.
        std::function<void()> onCancle;
    };

    InputPopup(Toolkit& toolkit, Params params);

private:
    void answer(bool ok);
    void didExitScene() override;

    Params params_;
    InputField* field_;
    std::function<void()> outcome_;
};

}  // namespace bw
