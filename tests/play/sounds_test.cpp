// A sound that is not there plays nothing and reports nothing, so only reading the code finds it.
#include "support/game.h"

#include <regex>

namespace bw {
namespace {

TEST(Sounds, EveryOneThatTheCodePlaysByNameIsShipped) {
    const test::TempDir dir;
    test::Game game(dir);
    const Tables& tables = game.app().mgr_game.tables();
    const MgrRes& res = game.app().mgr_res;

    // `audio("name")` goes through the sound table; `playSound("stem")` and its delayed form take the file.
    const std::regex played(R"re(\b(audio|playSound|playSoundDelay)\((?:[^,"()]+,\s*)?"([a-z0-9_]+)")re");
    int names = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BRASSWARDEN_SOURCE "/src")) {
        const std::string source = readFile(entry.path()).value_or("");
        for (std::sregex_iterator it(source.begin(), source.end(), played), end; it != end; ++it, ++names) {
            const std::string call = (*it)[1], name = (*it)[2];
            if (call == "audio") {
                const AudioRow* row = tables.audioData.find(name);
                EXPECT_TRUE(row) << "no row \"" << name << "\" in the sound table, for " << entry.path();
                if (!row) continue;
                const std::string file =
                    (row->type == AudioType::bgm ? "audio/m_" : "audio/s_") + row->stem() + ".mp3";
                EXPECT_TRUE(res.exists(file)) << file << ", for " << entry.path();
            } else {
                EXPECT_TRUE(res.exists("audio/s_" + name + ".mp3")) << name << ", for " << entry.path();
            }
        }
    }
    EXPECT_GT(names, 10);  // the pattern still finds the calls
}

}  // namespace
}  // namespace bw
