/*
 * JSON tables go into `AParticle::init`, and the tests look at the types that come out, at the
 * errors for bad properties, and at the life of emitters. Emitters are addressed by an
 * `EmitterName`, not held by pointer, so each check looks the name up again and null means that
 * the emitter is gone. The fixture supplies a 64 x 64 image and a "dust" type whose particles live
 * 200 ms.
 */
#include "common/core/aparticle.h"

#include "platform/sdl/image_file.h"
#include "support/platform_test.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace bw::test {
namespace {

struct ParticleTable : PlatformTest {
    ParticleTable() {
        fs::create_directories(dir / "res");
        savePng(plainTexture(64, 64)->bitmap, dir / "res/puff.png");
        aparticle.init(Json::parse(R"({"dust": {"life": 200}})"));
    }

    AParticle aparticle{platform};
};

TEST_F(ParticleTable, SheetsAnimationsRangesAndCurvesAreRead) {
    aparticle.init(Json::parse(R"({"puff": {
        "imagePath": "res/puff.png", "sheetRec": "width:32|height:32|numFrames:4",
        "animationRec": "frames:1,4,2|time:300|other:1", "life": "400,700", "speed": [5, 9], "spin": "",
        "gravity": "0,-3", "alphaOverLife": "0,1,0", "colorOverLife": "ff0000,0000ff", "blend": "add"}})"));
    // A null table is accepted and leaves the types read before in place.
    aparticle.init(nullptr);
    ASSERT_TRUE(aparticle.hasType("puff"));
    const ParticleType& type = *platform.particles.find("puff");
    // Four cells of 32 x 32 are cut from the 64 x 64 image row by row, from the left.
    EXPECT_EQ(type.sheet.frames,
              (std::vector<Rect>{{0, 0, 32, 32}, {32, 0, 32, 32}, {0, 32, 32, 32}, {32, 32, 32, 32}}));
    // Frames count from 1 in the table and from 0 in the type, so 1,4,2 becomes 0,3,1. The unknown
    // key "other" in the record is ignored.
    EXPECT_EQ(type.animation, (std::vector<std::size_t>{0, 3, 1}));
    EXPECT_EQ(type.animationTime, 300ms);
    // A range may be written as text, "400,700", or as an array, [5, 9].
    EXPECT_EQ(std::tuple(type.life.low, type.life.high, type.speed.high), std::tuple(400, 700, 9));
    EXPECT_EQ(type.gravity, (Point{0, -3}));
    EXPECT_EQ(type.alphaOverLife, (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(type.colorOverLife, (std::vector<Color>{{1, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(type.blend, BlendMode::add);
}

// Each case spoils one property of a type that is otherwise valid, so the message can be held to
// that property. Some values are wrong only in context: the image holds 4 cells of 32 x 32, not 5;
// without a sheet there is no frame 2; and "9,1" is a range upside down. The misspelt "sped" shows
// that unknown properties are refused too.
TEST_F(ParticleTable, AnErrorNamesTheTableTheTypeAndTheProperty) {
    const std::vector<std::pair<std::string, Json>> cases{
        {"imagePath", "res/none.png"},
        {"imagePath", "../secret.png"},
        {"sheetRec", "width:32|height:32|numFrames:5"},
        {"sheetRec", "width:0|height:32|numFrames:1"},
        {"sheetRec", "width"},
        {"animationRec", "frames:2"},
        {"life", 0},
        {"life", 1e30},
        {"speed", "9,1"},
        {"speed", "fast"},
        {"gravity", 3},
        {"scaleOverLife", Json::array()},
        {"colorOverLife", "red"},
        {"blend", "glow"},
        {"prewarm", 1},
        {"sped", 1},
    };
    for (const auto& [property, value] : cases) {
        Json table;
        table["bad"]["imagePath"] = "res/puff.png";
        // Comes after the valid image path, because a case may replace that very property.
        table["bad"][property] = value;
        EXPECT_THAT([&] { aparticle.init(table); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::StartsWith("dat/particle.jsn: bad, " + property + ": ")))
            << table;
    }
    // A type that failed to load is not registered, so no emitter can be made from it.
    EXPECT_THROW(aparticle.newEmitter("bad", 0, 0), std::invalid_argument);
}

TEST_F(ParticleTable, AOneShotEmitterIsDeletedBeforeItReportsAndADeletedOneNeverReports) {
    std::vector<std::string_view> phases;
    EmitterName name;
    // The callback holds `name` by reference and runs only in a later frame, when the assignment
    // has been made.
    name = aparticle.newOneShotEmitter("dust", 5, 6, [&](const EmitterEvent& event) {
        EXPECT_EQ(aparticle.getEmitter(name), nullptr);
        phases.push_back(event.phase);
    });
    const auto cut =
        aparticle.newOneShotEmitter("dust", 0, 0, [&](const auto&) { phases.emplace_back("cut"); });
    platform.step();
    EXPECT_EQ(aparticle.getEmitter(name)->poses().size(), 12U);
    EXPECT_EQ(aparticle.getEmitter(name)->poses().front().position, (Point{5, 6}));
    aparticle.deleteEmitter(cut);
    platform.run(1s);
    // Deleting an emitter that has already finished does no harm and brings no second report.
    aparticle.deleteEmitter(name);
    EXPECT_THAT(phases, testing::ElementsAre("finished"));
}

TEST_F(ParticleTable, AContinuousEmitterRunsUntilItsGroupGoes) {
    const EmitterName name = aparticle.newEmitter("dust", 0, 0, 20);
    view.insert(*aparticle.getEmitter(name));
    platform.run(60s);
    // At 20 particles a second, each living 0.2 s, about 20 * 0.2 = 4 are alive at a time, however
    // long it runs.
    EXPECT_NEAR(aparticle.getEmitter(name)->poses().size(), 4, 1);
    // The emitter belongs to the group it was inserted into, so its name leads nowhere once the
    // group is removed.
    view.removeSelf();
    EXPECT_EQ(aparticle.getEmitter(name), nullptr);
}

TEST_F(ParticleTable, NamesNeverRunOutAndAStaleOneSparesItsNextBearer) {
    const EmitterName stale = aparticle.newEmitter("dust", 0, 0);
    aparticle.deleteEmitter(stale);
    std::map<std::string, EmitterName> names;
    for (int i = 0; i < 1002; ++i) {
        const EmitterName name = aparticle.newEmitter("dust", 0, 0);
        // None of these emitters is deleted, so 1002 different keys mean that no two living
        // emitters share a text.
        names[name.text] = name;
    }
    EXPECT_EQ(names.size(), 1002U);
    EXPECT_TRUE(names.contains("e1") && names.contains("e1002"));

    // The text of the deleted name has gone to a new emitter, yet the old name neither finds nor
    // deletes it. A name is therefore more than its text, and the text alone must not be used to
    // identify an emitter.
    aparticle.deleteEmitter(stale);
    EXPECT_EQ(aparticle.getEmitter(stale), nullptr);
    EXPECT_NE(aparticle.getEmitter(names.at(stale.text)), nullptr);
}

}  // namespace
}  // namespace bw::test
