/// The buffs under the portrait, each with its countdown.
#pragma once

#include "common/ui/ui_label.h"

namespace bw {

struct Context;

/// It must not outlive the layer.
class BuffRows {
public:
    BuffRows(Context& ctx, Group& layerBuff) : ctx_(ctx), layer_(layerBuff) {}

    void add(std::string_view buffId, std::function<double()> secondsLeft);

    /// Counts down, and closes up over the rows that have no time left. For every frame.
    void update();

private:
    struct Row {
        Node* node;
        Label* caption;
        std::function<double()> secondsLeft;
    };

    Context& ctx_;
    Group& layer_;
    std::vector<Row> rows_;
};

}  // namespace bw
