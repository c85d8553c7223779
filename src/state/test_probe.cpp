/*
 * Posts the package id to the build's test server and looks for a web address under "jumpurl" in
 * the reply. If there is one, a message box offers it. Failures go to the debug log and the player
 * sees nothing of them.
 */
#include "state/test_probe.h"

#include "common/ui/toolkit.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

void offer(Toolkit& toolkit, const std::string& address) {
    // The address is copied because the box calls this after `offer` has returned. Accepting opens
    // the address, then asks the game to exit.
    const auto leave = [&system = toolkit.platform.system, address] {
        system.openUrl(address);
        system.requestExit();
        return true;
    };
    toolkit.mgr_msgbox.show("pop_test.tui",
                            {.msg = toolkit.mgr_lang.getString("msg.beta_test"), .onOk = leave});
}

void readAnswer(Toolkit& toolkit, const HttpResponse& response) {
    if (response.error) return toolkit.log.debug("test probe:", *response.error);
    std::string address;
    try {
        address = memberText(decodeJson(response.body), "jumpurl");
    } catch (const std::runtime_error& error) {
        return toolkit.log.debug("test probe:", error.what());
    }
    // The server says "no pic" when there is no test build.
    if (isWebAddress(address)) offer(toolkit, address);
}

}  // namespace

Handle sendTestProbe(Toolkit& toolkit) {
    const Cfg& cfg = toolkit.cfg;
    // Without a server no request is made and the handle is empty.
    if (cfg.testServer.empty()) return {};
    const Json question{{"bundle", cfg.packageId}, {"language", "English"}, {"build", "1.0.0.a"}};
    // The callback keeps a reference to the toolkit, which must therefore outlive the request.
    return toolkit.platform.http.request(
        {.url = cfg.testServer + "/Cross/BrasswardenTest",
         .method = "POST",
         .headers = {{"Content-Type", "application/json"}, {"ser-Agent", "Fiddler"}},
         .body = question.dump(),
         .onDone = [&toolkit](const HttpResponse& response) { readAnswer(toolkit, response); }});
}

}  // namespace bw
