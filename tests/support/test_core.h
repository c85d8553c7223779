/// The managers for one test, started as the game starts them, on a `TestPlatform`.
#pragma once

#include "common/core/core.h"
#include "support/test_platform.h"

#include <fmt/core.h>

namespace bw::test {

/// A build configuration with these values for every store; "true" and "false" make switches.
inline void writeConfig(const TempDir& dir, const std::map<std::string, std::string>& values = {}) {
    std::string entries;
    for (const auto& [key, value] : values) {
        entries += fmt::format(R"({}"{}":{{"type":"{}","default":"{}","apple":"","google":""}})",
                               entries.empty() ? "" : ",", key,
                               value == "true" || value == "false" ? "bool" : "text", value);
    }
    dir.write("res/dat/cfgex.jsn", "{" + entries + "}");
}

/// Links a shipped file or folder, such as "images/ui", into the test's own resources.
inline void borrowShipped(const TempDir& dir, const fs::path& name) {
    const fs::path link = dir / "res" / name;
    fs::create_directories(link.parent_path());
    if (!fs::is_symlink(link)) fs::create_symlink(BRASSWARDEN_RES / name, link);
}

/// `Managers` is `Core` or a floor above it. The resources are those in `dir / "res"`, with an empty
/// configuration if there is none. A second one on the same folder, after the first, is a restart.
template <class Managers = Core>
class Started : private std::unique_ptr<TestPlatform>, public Managers {
public:
    explicit Started(const TempDir& dir, DeviceKind device = DeviceKind::desktop)
        : Started(withConfig(dir, platformOptions(dir, device))) {}

    explicit Started(const PlatformOptions& options)
        : unique_ptr(std::make_unique<TestPlatform>(options)), Managers(*unique_ptr::get()) {
        this->mgr_settings.init();
        this->mgr_lang.init();
        this->mgr_audio.init();
        console.clear();
    }

    ~Started() { platform.stage.clear(); }

    TestPlatform& platform = *unique_ptr::get();

    /// What was printed since the start, the messages of error entries, and the stems played.
    std::vector<std::string> console, errors, sounds;

private:
    static PlatformOptions withConfig(const TempDir& dir, PlatformOptions options) {
        if (!isFile(dir / "res/dat/cfgex.jsn")) writeConfig(dir);
        return options;
    }

    static Handle record(Signal<const std::string&>& signal, std::vector<std::string>& into) {
        return signal.listen([&into](const std::string& text) { into.push_back(text); });
    }

    std::array<Handle, 3> records_{record(this->log.printed, console), record(this->log.errorLogged, errors),
                                   record(this->mgr_audio.played, sounds)};
};

}  // namespace bw::test
