/// Day marks, countdowns, comma lists and simple geometry.
#pragma once

#include "common/core/value.h"
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/device/calendar.h"

#include <array>
#include <map>
#include <vector>

namespace bw {
class Node;
}

namespace bw::tinyutils {

inline constexpr std::int64_t kSecondsPerDay = 86400;

/// The day mark: 12:00 local time on the date of `time`.
TimeStamp fixDayTime(TimeStamp time);

struct CountdownStyle {
    std::string daySuffix = "days ";
    std::string sep1 = ":";           ///< After the hours.
    std::string sep2 = ":";           ///< After the minutes.
    std::optional<std::string> tail;  ///< After the seconds. With one, no number has a leading zero.
};

/// "1days 1:1:1", "01:00:00", "59:59", "05s". A countdown that has run out reads "00s".
std::string getTimeStringBySec(double seconds, const CountdownStyle& style = {});

/// "body:1,hair:3" as a map. An item without a colon adds nothing.
std::map<std::string, std::string, std::less<>> parseTable(std::string_view text);

/// Whether the value's text is one of the items.
bool enumString(const Value& value, std::string_view commaList);

/// "left,top,width,height". Nothing unless the first four items are numbers.
std::optional<Rect> strToRect(std::string_view text);

/// What is no number becomes 0.
std::vector<double> listconver2num(const std::vector<Value>& list);
std::string list2Str(const std::vector<Value>& list, std::string_view separator);

/// The node's position plus those of all the groups around it; their scales and rotations are ignored.
Point getRealPos(const Node& node);

inline Rect rectTrans(double centreX, double centreY, double width, double height) {
    return {centreX - width / 2, centreY - height / 2, width, height};
}

inline bool checkPointHitRect(double x, double y, const Rect& rect) {
    return rect.contains({x, y});
}

inline bool checkRectHitRect(const Rect& a, const Rect& b) {
    return a.intersection(b).has_value();
}

double getDistance(Point from, Point to);

/// The slope in degrees, from -90 to 90: opposite directions give the same.
double getAngle(Point from, Point to);

inline constexpr std::array<std::string_view, 4> MAP_DIRS_4{"up", "right", "down", "left"};
inline constexpr std::array<std::string_view, 8> MAP_DIRS_8{"up",   "up_right",  "right", "down_right",
                                                            "down", "down_left", "left",  "up_left"};

/// The neighbour on a grid; the cell itself for a name that is no direction.
Point getTransPos(Point cell, std::string_view direction);

inline Color convColor(double r, double g, double b, double a = 255) {
    return Color::fromBytes(r, g, b, a);
}

/// Byte by byte.
inline std::string mirrorString(std::string_view text) {
    return {text.rbegin(), text.rend()};
}

/// The sum of the bytes, each raised by `add`.
double encryStrToNumber(std::string_view text, double add);

}  // namespace bw::tinyutils
