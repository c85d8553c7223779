/*
 * Ties the parts of the device to one event loop and runs them a frame at a time. The files are
 * made first because the device's id may come from them, and the calendar before the random
 * numbers, whose seed is its time when none is given. A step passes on the network's answers
 * before the loop runs.
 */
#include "platform/platform.h"

#include "platform/device/video.h"
#include "platform/sdl/runtime.h"

namespace bw {
namespace {

Device deviceOf(const PlatformOptions& options, const Files& files) {
    Device device = Device::profile(options.device, options.screen, options.locale,
                                    options.deviceId ? *options.deviceId : files.installationId());
    device.playerId = options.playerId;
    device.runtimeVersion = runtimeVersion();
    return device;
}

}  // namespace

Platform::Platform(const PlatformOptions& options)
    : files(options.folders), device(deviceOf(options, files)), calendar(options.virtualStart),
      random(options.seed.value_or(calendar.now())), system(loop), http(loop),
      mixer(loop, options.audible, options.device == DeviceKind::ios), stage(loop, options.content),
      tweens(loop), particles(loop, options.seed.value_or(calendar.now())), scenes(loop, stage, tweens),
      alerts(loop, stage, fonts) {}

Platform::~Platform() {
    // The members are still alive in this body, so whatever clearing the stage sets off finds
    // them.
    stage.clear();
}

void Platform::step() {
    if (calendar.isVirtual()) {
        http.settle();
    } else {
        http.deliver();
    }
    calendar.countFrame();
    loop.step();
}

void Platform::preloadVideo() {
    // A thread that has finished stays joinable until it is joined, so a second call starts
    // nothing.
    if (!videoLoader_.joinable()) videoLoader_ = std::jthread([] { Video::preload(); });
}

void Platform::run(Millis time) {
    for (const Millis end = loop.now() + time; !reached(loop.now(), end);) step();
}

}  // namespace bw
