/// A whole context on the small tables, with the shipped layouts and art of the overlays.
#pragma once

#include "state/context.h"
#include "support/small_tables.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw::test {

class GameTest : public testing::Test {
protected:
    GameTest() {
        for (const char* shipped : {"images", "audio", "lang", "dat/sprite_common.jsn", "obj_tip.tui",
                                    "obj_tip2.tui", "pop_test.tui", "pop_talking.tui"})
            borrowShipped(dir, shipped);
    }

    /// Takes `tables` as the test has left them.
    void start() {
        game.init(tables);
        game.commonSpriteData = ctx.asprite.newSpriteData("dat/sprite_common.jsn");
    }

    const std::vector<std::unique_ptr<Node>>& overlays() const {
        return platform.stage.overlays().children();
    }

    /// In the topmost overlay, which must be there.
    TuiNode& overlayNode(std::string_view path) const {
        return *findTuiNode(*overlays().at(overlays().size() - 1), path);
    }

    TempDir dir;
    Started<Context> ctx{dir};
    TestPlatform& platform = ctx.platform;
    MgrGame& game = ctx.mgr_game;
    Tables tables = smallTables();
};

}  // namespace bw::test
