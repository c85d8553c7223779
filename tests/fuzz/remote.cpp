// The maker's server answers the request for its configuration with whatever bytes it likes. The game reads
// its clock, its news of a version and its promoted apps from them, and copies values into the save; rubbish
// may be logged, but no event may fail and no number that is not finite may reach the save. Any
// "STUB" in the input stands for the address of the server that answers, so an icon can be fetched.

#include "common/core/core.h"
#include "common/services/mgr_plugin.h"
#include "common/services/remote_config.h"
#include "support/stub_server.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

using namespace bw;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

struct Harness {
    Harness() {
        core.cfg.server = server.url();
        core.cfg.ver = "2";
        core.mgr_settings.init();
    }

    static PlatformOptions options() {
        const fs::path dir = fs::temp_directory_path() / ("remote-fuzz-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "res/dat");
        if (writeFile(dir / "res/dat/cfgex.jsn", "{}")) fail("Cannot write the configuration");
        return {.folders = Folders::under(dir / "data", dir / "res"),
                .deviceId = "fuzz",
                .seed = 1,
                .virtualStart = 1768467600};
    }

    test::StubServer server;
    Platform platform{options()};
    Core core{platform};
    MgrPlugin plugin{core, {}};
    RemoteConfig remote{core, plugin};
    Handle failures =
        platform.loop.failed.listen([](const std::string& what) { fail("An event failed: " + what); });
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    std::string reply(reinterpret_cast<const char*>(data), size);
    for (auto at = reply.find("STUB"); at != std::string::npos; at = reply.find("STUB", at + 1)) {
        reply.replace(at, 4, harness.server.url());
    }
    harness.core.mgr_settings.clear();
    harness.server.answer("/ad/ad.php", {.body = reply});
    harness.server.answer("/icon", {.body = "not a picture"});
    harness.remote.adbarDownload(true);
    for (int frame = 0; frame < 120 && harness.remote.isBusy(); ++frame) harness.platform.step();
    if (harness.platform.alerts.current()) harness.platform.alerts.answer(2);

    for (const auto& [key, value] : harness.core.mgr_settings.all()) {
        if (const double* number = value.as<double>(); number && !std::isfinite(*number)) {
            fail("The save holds a number that is not finite under " + key);
        }
    }
    return 0;
}
