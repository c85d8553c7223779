/// The fixture of tests that need a platform and a group to put things in.
#pragma once

#include "platform/display/shapes.h"
#include "support/test_platform.h"

namespace bw::test {

inline TexturePtr plainTexture(int width, int height, Pixel color = {255, 255, 255, 255}) {
    return std::make_shared<Texture>(
        Texture{.bitmap = {width, height, std::vector(static_cast<std::size_t>(width) * height, color)}});
}

class PlatformTest : public testing::Test {
protected:
    /// From now on an exception that ends an event goes into `failed`, and does not fail the test.
    void expectFailures() {
        platform.failures = platform.loop.failed.listen([this](const auto& what) { failed.push_back(what); });
    }

    TempDir dir;
    std::vector<std::string> failed;
    TestPlatform platform{dir};
    Stage& stage = platform.stage;
    Group& view = stage.overlays().add<Group>();
};

}  // namespace bw::test
