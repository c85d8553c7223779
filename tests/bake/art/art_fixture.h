/// A folder of art sources with a palette whose colours are easy to read back.
#pragma once

#include "bake/art/art_jobs.h"
#include "bake/paint/png.h"
#include "support/bake_checks.h"

#include <nlohmann/json.hpp>

namespace bw::bake {

class ArtFixture : public testing::Test {
protected:
    ArtFixture() {
        dir.write("art/palette.txt", "red   010000 020000 030000 040000 050000\n"
                                     "green 000100 000200 000300 000400 000500\n"
                                     "blue  000001 000002 000003 000004 000005\n");
    }

    std::shared_ptr<const Library> library() const {
        return std::make_shared<Library>(readLibrary(dir / "art"));
    }
    void bakeAll() const { test::bakeInto(dir, artJobs(library())); }
    nlohmann::json bakedJson(const std::string& name) const {
        return nlohmann::json::parse(dir.read("res/" + name));
    }

    /// Red shades as 1-5, green as a-e, blue as A-E, ink as #; rows are parted by /.
    static std::string typed(const Canvas& canvas) {
        std::string text;
        canvas.box().each([&](int x, int y) {
            if (x == canvas.box().left && !text.empty()) text += '/';
            const Rgba pixel = canvas.at(x, y);
            const int shade = pixel.r ? '0' + pixel.r : pixel.g ? 'a' - 1 + pixel.g : 'A' - 1 + pixel.b;
            text += pixel.a == 0 ? '.' : pixel == kInk ? '#' : static_cast<char>(shade);
        });
        return text;
    }

    /// The box of `{x, y, width, height}`.
    static Box boxOf(const nlohmann::json& frame) {
        return {frame["x"], frame["y"], frame["width"], frame["height"]};
    }

    void expectComplaints(const std::vector<test::Mistake>& mistakes) const {
        test::expectComplaints(
            dir, "art/faulty.txt", [this] { bakeAll(); }, mistakes);
    }

    test::TempDir dir;
};

}  // namespace bw::bake
