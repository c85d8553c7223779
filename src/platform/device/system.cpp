/*
 * Passes system events and keys to their listeners through the event loop, and filters the
 * addresses that the game asks to open.
 */
#include "platform/device/system.h"

#include "platform/base/utf8.h"

#include <algorithm>

namespace bw {
namespace {

bool hasScheme(std::string_view url, std::string_view scheme) {
    // Bytes are taken as unsigned, so those of non-ASCII characters pass.
    const auto printable = [](unsigned char byte) { return byte > ' ' && byte != 0x7F; };
    return url.size() > scheme.size() && utf8::lowerCase(url.substr(0, scheme.size())) == scheme &&
           std::ranges::all_of(url, printable);
}

}  // namespace

bool isWebAddress(std::string_view url) {
    return hasScheme(url, "http://") || hasScheme(url, "https://");
}

void System::send(SystemEvent event) {
    // The flag changes before the listeners hear of it, so `isSuspended` already gives the new
    // state inside them.
    if (event == SystemEvent::applicationSuspend && std::exchange(suspended_, true)) return;
    if (event == SystemEvent::applicationResume && !std::exchange(suspended_, false)) return;
    loop_.dispatch([&] { events.emit(event); });
}

void System::send(Key key, KeyPhase phase) {
    loop_.dispatch([&] { keys.emit(key, phase); });
}

bool System::openUrl(const std::string& url) {
    if (!isWebAddress(url) && !hasScheme(url, "mailto:")) return false;
    urlOpened.emit(url);
    return true;
}

}  // namespace bw
