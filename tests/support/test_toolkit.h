/// A toolkit on resources of the test's own, with ways to make small layouts and images.
#pragma once

#include "common/ui/toolkit.h"
#include "platform/sdl/image_file.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw::test {

/// The message of what `work` throws, or the empty text.
template <class Work>
std::string errorOf(Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

/// The screen is 240 units wide, with three pixels to a unit.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() {
        writeImage("button.png", 40, 20);
        for (const char* stem : {"click", "swing", "msgbox"})
            borrowShipped(dir, fmt::format("audio/s_{}.mp3", stem));
    }

    void writeImage(const std::string& name, int width, int height) const {
        const std::vector<Pixel> white(static_cast<std::size_t>(width * height), {255, 255, 255, 255});
        savePng({width, height, white}, dir / "res" / name);
    }

    /// A root of that box at the top left of the screen, around these records.
    void writeLayout(const std::string& name, std::string_view children,
                     std::string_view box = "[200,100,0]") const {
        dir.write(
            "res/" + name,
            fmt::format(R"({{"type":"group","id":"root","contentsize":{},"children":[{}]}})", box, children));
    }

    /// A button of 40 x 20 with its centre there, from the top left of its parent.
    static std::string buttonAt(std::string_view id, double x, double y) {
        return fmt::format(
            R"({{"type":"button","id":"{}","pos":[{},{},1],"imagedefault":["","button.png"]}})", id, x, y);
    }

    /// Shows a new layout as `writeLayout` makes it. Its releases go to `released`.
    TuiNode& load(std::string_view children) {
        const std::string name = fmt::format("test{}.tui", ++loaded_);
        writeLayout(name, children);
        return platform.stage.scenes().add(kit.mgr_tui.loadtui(name, [this](const TuiEvent& event) {
            phases.push_back(event.phase);
            if (event.isRelease()) released.push_back(event.node.id);
        }));
    }

    void setTexts(std::string_view json) {
        dir.write("res/lang/lang.jsn", json);
        kit.mgr_lang.load();
    }

    /// A tap, and then time enough for the next.
    void press(const Node& node) {
        platform.tap(node);
        platform.run(TuiButton::kGuard);
    }

    TempDir dir;
    Started<Toolkit> kit{dir};
    TestPlatform& platform = kit.platform;
    std::vector<TouchPhase> phases;
    std::vector<std::string> released;

private:
    int loaded_ = 0;
};

}  // namespace bw::test
