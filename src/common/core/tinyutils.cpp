#include "common/core/tinyutils.h"

#include "common/core/sptools.h"
#include "platform/display/node.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

namespace bw::tinyutils {

TimeStamp fixDayTime(TimeStamp time) {
    const std::time_t moment = time;
    std::tm noon{};
    if (!localtime_r(&moment, &noon)) return time;
    noon.tm_hour = 12;
    noon.tm_min = noon.tm_sec = 0;
    noon.tm_isdst = -1;  // summer time may begin or end between the moment and noon
    return std::mktime(&noon);
}

std::string getTimeStringBySec(double seconds, const CountdownStyle& style) {
    const std::int64_t total = std::max<std::int64_t>(0, floorToInt64(seconds));
    const std::int64_t h = total % kSecondsPerDay / 3600, m = total % 3600 / 60, s = total % 60;
    const std::string tail = style.tail.value_or("");
    const auto part = [&](std::int64_t number, const std::string& after) {
        return fmt::format("{:0{}}{}", number, style.tail ? 1 : 2, after);
    };

    if (total >= kSecondsPerDay) {
        return fmt::format("{}{}{}{}{}{}{}{}", total / kSecondsPerDay, style.daySuffix, h, style.sep1, m,
                           style.sep2, s, tail);
    }
    if (total >= 3600) {
        const bool clockFace = style.sep1 == ":" && style.sep2 == ":";
        return part(h, style.sep1) + (clockFace || m > 0 ? part(m, style.sep2) : "") +
               (clockFace || s > 0 ? part(s, tail) : "");
    }
    if (seconds > 60) return part(m, style.sep2) + part(s, tail);
    return part(total, tail.empty() ? "s" : tail);
}

std::map<std::string, std::string, std::less<>> parseTable(std::string_view text) {
    std::map<std::string, std::string, std::less<>> table;
    for (const std::string& item : sptools::splitString(text, ",")) {
        if (const auto fields = sptools::splitString(item, ":"); fields.size() > 1)
            table[fields[0]] = fields[1];
    }
    return table;
}

bool enumString(const Value& value, std::string_view commaList) {
    return std::ranges::count(sptools::splitString(commaList, ","), value.text()) > 0;
}

std::optional<Rect> strToRect(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string& item : sptools::splitString(text, ",", 4)) {
        if (const auto number = toNumber(item)) numbers.push_back(*number);
    }
    if (numbers.size() < 4) return std::nullopt;
    return Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::vector<double> listconver2num(const std::vector<Value>& list) {
    std::vector<double> numbers;
    numbers.reserve(list.size());
    for (const Value& value : list) numbers.push_back(value.number().value_or(0));
    return numbers;
}

std::string list2Str(const std::vector<Value>& list, std::string_view separator) {
    std::string text;
    for (const Value& value : list) {
        if (&value != list.data()) text += separator;
        text += value.text();
    }
    return text;
}

Point getRealPos(const Node& node) {
    return node.parent() ? getRealPos(*node.parent()) + node.position() : node.position();
}

double getDistance(Point from, Point to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

double getAngle(Point from, Point to) {
    const Point way = to - from;
    return std::atan2(way.x < 0 ? -way.y : way.y, std::abs(way.x)) * 180 / std::numbers::pi;
}

Point getTransPos(Point cell, std::string_view direction) {
    if (std::ranges::count(MAP_DIRS_8, direction) == 0) return cell;
    return {cell.x + direction.ends_with("right") - direction.ends_with("left"),
            cell.y + direction.starts_with("down") - direction.starts_with("up")};
}

double encryStrToNumber(std::string_view text, double add) {
    double sum = 0;
    for (const unsigned char byte : text) sum += byte + add;
    return sum;
}

}  // namespace bw::tinyutils
