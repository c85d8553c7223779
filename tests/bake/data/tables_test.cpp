/*
 * Bakes a table called t and compares the JSON with what its rows should give. `baked` reads the
 * sources anew on each call, so a test writes its files first and then asks for the result. Both
 * kinds of table are covered: keyed ones, whose rows become fields of an object, and numbered
 * ones, whose rows form an array.
 */
#include "bake/data/tables.h"

#include "support/bake_checks.h"

#include <nlohmann/json.hpp>

namespace bw::bake {
namespace {

using nlohmann::json;

class Tables : public testing::Test {
protected:
    json baked() {
        test::bakeInto(dir, tableJobs(dir.path(), std::make_shared<Library>(readLibrary(dir / "art"))));
        return json::parse(dir.read("res/dat/t.jsn"));
    }

    test::TempDir dir;
};

TEST_F(Tables, RowsTakeCellsThenSharedValuesThenDefaults) {
    // A value in the row wins over one from `@with`, and that over the column's default. The `-`
    // leaves the ogre's hp to the shared 900, while the imp's own 7 and `boss=false` win over the
    // shared values. An optional column without a value is left out of the row. A `#` inside a
    // word, as in `quest#1,2`, does not begin a comment.
    dir.write("tables/t.txt", R"(@keyed id
        @column hp    number 10   # a comment
        @column drops text   ""
        @column boss  bool   false
        @column speed number optional
        @cells id  hp  drops
               rat 2.5 coins:3|quest#1,2
        @with boss=true hp=900
               ogre -  "two words"  speed=-1
               imp  7  12 \
                   boss=false)");
    // Comparing the text is stricter than comparing the values, because 7 and 7.0 are equal as
    // JSON numbers but are written differently.
    EXPECT_EQ(baked().dump(), json::parse(R"({
        "rat": {"hp": 2.5, "drops": "coins:3|quest#1,2", "boss": false},
        "ogre": {"hp": 900, "drops": "two words", "boss": true, "speed": -1},
        "imp": {"hp": 7, "drops": "12", "boss": false}})")
                                  .dump());
}

TEST_F(Tables, ANumberedTableCountsOnThroughItsFolder) {
    // In an `any` column, quotes decide between the number 3 and the text "3", and a bare word
    // becomes text. The rows of the folder go on from 3, so the `id=3` written there agrees with
    // the count; a different number would be refused.
    dir.write("tables/t.txt", "@numbered id\n@column id number\n@column v any\nv=3\nv=\"3\"\n");
    dir.write("tables/t/more.txt", "id=3 v=[1, {\"a\": true}]\nv=false\nv=word\n");
    EXPECT_EQ(baked(),
              json::parse(R"([{"id": 1, "v": 3}, {"id": 2, "v": "3"}, {"id": 3, "v": [1, {"a": true}]},
                                       {"id": 4, "v": false}, {"id": 5, "v": "word"}])"));
}

TEST_F(Tables, MistakesNameTheirLine) {
    const std::string head = "@keyed id\n@column hp number\n@cells id hp\n";
    test::expectComplaints(dir, "tables/t.txt", [&] { baked(); },
                           {
                               {head + "rat many", "4: hp: \"many\" is not a number"},
                               {head + "rat", "4: the cell for hp is missing"},
                               {head + "rat 1 2", "4: 2 is a cell too many"},
                               {head + "rat -", "4: hp is missing"},
                               {head + "rat 1 hp=2", "4: hp is given twice"},
                               {head + "rat 1 mp=2", "4: no column \"mp\""},
                               {head + "rat 1\nrat 2", "5: there is a row \"rat\" already"},
                               {head + "\"rat 1", "4: a quote is not closed"},
                               {"@numbered id\nid=2", "2: this is row 1, not 2"},
                               {"@numbered\n@column on bool yes", "2: on: \"yes\" is neither"},
                               {"a=1", "1: a table begins with"},
                           });
}

}  // namespace
}  // namespace bw::bake
