/// Checks that faulty sources are refused with the right line and words.
#pragma once

#include "bake/job.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

namespace bw::test {

struct Mistake {
    std::string source;
    std::string complaint;  ///< What follows the file's name: `3: no column`.
};

/// Writes each source in turn as `name` in the folder, and runs `read`.
inline void expectComplaints(const TempDir& dir, const std::string& name, const std::function<void()>& read,
                             const std::vector<Mistake>& mistakes) {
    for (const Mistake& mistake : mistakes) {
        dir.write(name, mistake.source);
        EXPECT_THAT(read, testing::ThrowsMessage<bake::SourceError>(
                              testing::HasSubstr(name + ":" + mistake.complaint)))
            << mistake.source;
    }
}

/// Runs the jobs straight into the folder's `res/`.
inline void bakeInto(const TempDir& dir, const std::vector<bake::Job>& jobs) {
    for (const bake::Job& job : jobs) job.run(dir / "res", dir / "scratch");
}

}  // namespace bw::test
