/*
 * Counts paints and turns them into a rate over real time: each paint() of the meter adds one to a
 * counter, and a 500 ms loop timer calls measure(), which divides the count by the seconds since
 * the previous measurement and restarts both.
 */
#include "common/ui/fps_meter.h"

#include "common/ui/ui_label.h"
#include "platform/platform.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr Size kSize{68, 11};
constexpr double kMegabyte = 1024 * 1024;

}  // namespace

FpsMeter& FpsMeter::show(Platform& platform) {
    auto& meter = platform.stage.native().add<FpsMeter>(platform);
    meter.setPosition({platform.stage.centre().x, platform.stage.size().height - kSize.height / 2});
    return meter;
}

FpsMeter::FpsMeter(Platform& platform) : platform_(platform) {
    const Rect plate{-kSize.width / 2, -kSize.height / 2, kSize.width, kSize.height};
    add<Rectangle>(plate, Color::fromHex(0x1b1428).withAlpha(0.8)).cornerRadius = 2;
    label_ = &add<OutlinedLabel>(platform, LabelParams{.color = Color::fromHex(0xd0e878), .fontsize = 7});
    scope += platform.loop.every(500ms, [this] { measure(); });
}

void FpsMeter::paint(DrawList& list, const Pen& pen) const {
    ++drawn_;
    Group::paint(list, pen);
}

void FpsMeter::measure() {
    // The game's own timer moves by frames, so it would always tell sixty.
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> passed = now - std::exchange(since_, now);
    // With 30 paints in 0.5 s this shows 60 fps. The exchange zeroes the counter as it reads it,
    // so no paint counts in two intervals.
    label_->setText(fmt::format("{:.0f} fps   {:.1f} MB", std::exchange(drawn_, 0) / passed.count(),
                                static_cast<double>(platform_.textures.bytesHeld()) / kMegabyte));
}

}  // namespace bw
