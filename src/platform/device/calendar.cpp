/*
 * Turns the calendar's time, virtual or real, into local text in the C library's current locale.
 */
#include "platform/device/calendar.h"

#include <array>
#include <ctime>

namespace bw {

std::string Calendar::dateText() const {
    const std::time_t moment = now();
    std::tm local{};
    localtime_r(&moment, &local);
    std::array<char, 64> text{};
    return {text.data(), std::strftime(text.data(), text.size(), "%c", &local)};
}

}  // namespace bw
