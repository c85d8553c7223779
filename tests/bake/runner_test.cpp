/*
 * Runs small copying jobs through the runner and looks at its report and at the files left under
 * res. The directory lives as long as the test, so a second run finds the cache and the results of
 * the first; the tests depend on that order. Between runs they change a source, a job's code or an
 * output, and check what is done again.
 */
#include "bake/runner.h"

#include "bake/files.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

namespace bw::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Runner : public testing::Test {
protected:
    /// A job that copies its source, and refuses the text "bad".
    Job copier(const std::string& name, const std::string& text) {
        // The source is written when the job is made, not when it runs. Calling this again with
        // another text is therefore how a test edits a file.
        const fs::path source = dir.write(name + ".txt", text);
        return {name, {source}, [=](const fs::path& out, const fs::path&) {
                    // The output is written before the mistake is thrown, so a failing job leaves
                    // a file behind that must not reach res.
                    writeFile(out / "dat" / name, readFile(source));
                    if (text == "bad") throw SourceError(source, 7, "it is bad");
                }};
    }
    RunReport run(const std::vector<Job>& jobs) { return runJobs(jobs, {dir / "res", dir / "cache", 3}); }

    test::TempDir dir;
};

TEST_F(Runner, RunsOnlyJobsWhoseSourcesOrCodeChanged) {
    EXPECT_THAT(run({copier("a", "1"), copier("b", "2")}).ran, ElementsAre("a", "b"));
    EXPECT_THAT(run({copier("a", "1"), copier("b", "2")}).ran, IsEmpty());
    EXPECT_THAT(run({copier("a", "1"), copier("b", "3")}).ran, ElementsAre("b"));
    EXPECT_EQ(dir.read("res/dat/b"), "3");

    // The text is unchanged here, so the new code alone has to make the job run.
    Job rewritten = copier("a", "1");
    rewritten.code = "new";
    EXPECT_THAT(run({rewritten, copier("b", "3")}).ran, ElementsAre("a"));
}

TEST_F(Runner, RemovesWhatNoJobMakesAnyMoreAndRestoresWhatWasLost) {
    run({copier("a", "1"), copier("b", "2")});
    // The job's source stays the same, so the damage has to be noticed from the output itself.
    dir.write("res/dat/a", "damaged");
    dir.write("res/notes", "not ours");

    run({copier("a", "1")});
    EXPECT_EQ(dir.read("res/dat/a"), "1");
    EXPECT_FALSE(fs::exists(dir / "res/dat/b"));
    EXPECT_EQ(dir.read("res/notes"), "not ours");
}

TEST_F(Runner, AMistakeIsReportedEveryTimeAndLeavesTheResourcesAsTheyWere) {
    run({copier("a", "1")});
    // The second attempt would report nothing if the failed job had been remembered as done.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT(run({copier("a", "bad")}).errors, ElementsAre(HasSubstr("a.txt:7: it is bad")));
    EXPECT_EQ(dir.read("res/dat/a"), "1");
}

TEST_F(Runner, TwoJobsMayNotMakeOneFile) {
    Job twin = copier("a", "1");
    // Only the name changes. The work still holds the name it was made with and so writes dat/a as
    // well.
    twin.name = "twin";
    EXPECT_THAT(run({copier("a", "1"), twin}).errors, ElementsAre("a and twin both make dat/a"));
}

}  // namespace
}  // namespace bw::bake
