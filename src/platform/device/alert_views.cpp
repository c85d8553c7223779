/*
 * Builds two views from plain shapes and texts, each over a veil that takes the touches meant for
 * the game: an alert box and a ring of running lights. The alert is laid out from the top down,
 * with x counted from the middle of the box. Paragraphs and table report the height they used,
 * which moves a running y on to the next piece. The panel is filled last, once that sum is known,
 * yet lies at the back because its group was added first.
 */
#include "platform/device/alert_views.h"

#include "platform/base/utf8.h"
#include "platform/display/shapes.h"
#include "platform/display/text.h"

#include <algorithm>

namespace bw {
namespace {

constexpr Color kInk = Color::fromHex(0x1b1428), kPanel = Color::fromHex(0x2c2342);
constexpr Color kRaised = Color::fromHex(0x41375e), kRim = Color::fromHex(0x5d5480);
constexpr Color kViolet = Color::fromHex(0x8648b4), kDeepViolet = Color::fromHex(0x542c7c);
constexpr Color kBrass = Color::fromHex(0xf8cf52), kPaper = Color::fromHex(0xf3e8cc);

constexpr double kPanelWidth = 184, kPadding = 11, kGap = 6;
constexpr double kInnerWidth = kPanelWidth - 2 * kPadding;
constexpr double kButtonHeight = 22, kButtonTextSize = 9;
constexpr double kRowHeight = 13, kCellGap = 6, kHeadingSize = 7.5, kCellSize = 8.5;

/// Dims the game and swallows its touches.
void addVeil(Group& view, const Stage& stage, double opacity) {
    view.add<Rectangle>(stage.bounds(), kInk.withAlpha(opacity));
    view.onTouch = view.onTap = [](const TouchEvent&) { return true; };
}

Rectangle& addPlate(Group& parent, const Rect& area, Color color, double radius) {
    auto& plate = parent.add<Rectangle>(area, color);
    plate.cornerRadius = radius;
    return plate;
}

// Three plates, one over the other: an ink edge that reaches 3 below the area as a shadow, a rim,
// and the face set 1 inside it.
void addPanel(Group& parent, const Rect& area) {
    addPlate(parent, {area.left - 1, area.top - 1, area.width + 2, area.height + 4}, kInk, 7);
    addPlate(parent, area, kRim, 6);
    addPlate(parent, {area.left + 1, area.top + 1, area.width - 2, area.height - 2}, kPanel, 5);
}

Text& addText(Group& parent, Fonts& fonts, const std::string& words, const TextStyle& style, Color color) {
    auto& text = parent.add<Text>(fonts, words, style);
    text.color = color;
    text.copyOffsets = {{0, 0.7}};
    text.copyColor = kInk;
    return text;
}

// Lowers the size by 0.5 at a time until the text fits both ways. It stops at 4 whether or not the
// text fits there, so a caller that needs a hard limit must clip as well.
void shrinkToFit(Text& text, Size room) {
    constexpr double kSmallest = 4, kStep = 0.5;
    for (TextStyle style = text.style(); style.size > kSmallest; text.setStyle(style)) {
        if (text.textSize().width <= room.width && text.textSize().height <= room.height) return;
        style.size -= kStep;
    }
}

/// Returns the height that it takes up.
double addParagraph(Group& parent, Text& text, double top, double mostHeight) {
    if (text.text().empty()) return 0;
    shrinkToFit(text, {kInnerWidth, mostHeight});
    const double height = std::min(text.textSize().height, mostHeight);
    auto& window = parent.add<Group>();
    window.y = top;
    // Cuts off what is still too tall at the smallest size. The extra 1 leaves room for the copy
    // that addText puts 0.7 below the letters.
    window.clip = {{-kPanelWidth / 2, 0, kPanelWidth, height + 1}};
    window.insert(text);
    text.anchorY = 0;
    return height + kGap;
}

/// Cuts the text short, with an ellipsis, until it fits the width.
void cutToFit(Text& text, double width) {
    // Holds the words without the ellipsis, so that each round shortens the words themselves. A
    // euro sign at the end loses its two continuation bytes in the inner loop and its lead byte
    // after it.
    std::string kept = text.text();
    while (text.textSize().width > width && !kept.empty()) {
        while (kept.size() > 1 && utf8::isContinuation(kept.back())) kept.pop_back();  // to its first byte
        kept.pop_back();
        text.setText(kept + "\u2026");
    }
}

/// Returns the height that it takes up.
double addTable(Group& parent, Fonts& fonts, const Alert& alert, double top) {
    const auto& rows = alert.table;
    if (rows.empty()) return 0;
    // The heading decides the number of columns: a shorter row is filled up with empty cells, and
    // what a longer one has beyond them is left out.
    const std::size_t columns = rows.front().size();
    const double left = -kInnerWidth / 2, right = kInnerWidth / 2;
    // Row 0 is the heading, so litRow is an index into rows as it stands, and 0 or a number past
    // the end lights nothing. The plate goes in before the cells to lie behind them.
    if (alert.litRow > 0 && alert.litRow < rows.size()) {
        const double y = top + kRowHeight * static_cast<double>(alert.litRow);
        addPlate(parent, {left - 3, y, kInnerWidth + 6, kRowHeight}, kRaised, 3);
    }
    std::vector<std::vector<Text*>> cells;
    std::vector<double> widths(columns, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto& row = cells.emplace_back();
        const bool lit = r > 0 && r == alert.litRow;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string& words = c < rows[r].size() ? rows[r][c] : "";
            Text& cell = addText(parent, fonts, words, {.size = r == 0 ? kHeadingSize : kCellSize},
                                 r == 0 || lit ? kBrass : kPaper);
            widths[c] = std::max(widths[c], cell.textSize().width);
            row.push_back(&cell);
        }
    }

    // The outer columns are as wide as their widest cell, and those between share what is left.
    const double outer = widths.front() + (columns > 1 ? widths.back() : 0);
    // With outer columns of 20 and 30, three columns leave 162 - 50 - 2 * 6 = 100 for the middle
    // one.
    const double shared = columns > 2 ? (kInnerWidth - outer - kCellGap * static_cast<double>(columns - 1)) /
                                            static_cast<double>(columns - 2)
                                      : 0;
    parent.add<Rectangle>(Rect{left, top + kRowHeight - 1, kInnerWidth, 1}, kRim);
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const double y = top + kRowHeight * (static_cast<double>(r) + 0.5);
        for (std::size_t c = 0; c < columns; ++c) {
            Text& cell = *cells[r][c];
            cell.y = y;
            if (c == 0) {
                cell.anchorX = 1;
                cell.x = left + widths.front();
            } else if (c == columns - 1) {
                cell.anchorX = 1;
                cell.x = right;
            } else {
                cutToFit(cell, shared);
                cell.anchorX = 0;
                cell.x = left + widths.front() + kCellGap + (shared + kCellGap) * static_cast<double>(c - 1);
            }
        }
    }
    return kRowHeight * static_cast<double>(rows.size()) + kGap;
}

Group& addButton(Group& parent, Fonts& fonts, const std::string& words, double width, bool leading) {
    auto& button = parent.add<Group>();
    const Rect area{-width / 2, -kButtonHeight / 2, width, kButtonHeight};
    addPlate(button, {area.left - 1, area.top - 1, width + 2, kButtonHeight + 2}, kInk, 4);
    addPlate(button, area, leading ? kDeepViolet : kRaised, 3);
    // Two units shorter than the plate beneath, whose darker colour stays visible as a lower edge.
    addPlate(button, {area.left, area.top, width, kButtonHeight - 2}, leading ? kViolet : kRim, 3);
    Text& label = addText(button, fonts, words, {.size = kButtonTextSize}, kWhite);
    label.y = -1;
    shrinkToFit(label, {width - kGap, kButtonHeight});
    return button;
}

// The touch that begins here takes the focus, and only while the button keeps it does a position
// inside count as over. Sliding off clears the tint and sliding back restores it; a press is
// reported only when the touch ends inside.
void makePressable(Node& button, Stage& stage, std::function<void()> onPressed) {
    button.onTouch = [&button, &stage, onPressed = std::move(onPressed)](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::began) stage.setFocus(button);
        const bool over = stage.hasFocus(button) && button.contentBounds().contains(touch.at);
        const bool down = touch.phase == TouchPhase::began || touch.phase == TouchPhase::moved;
        button.tint = over && down ? Color{0.75, 0.75, 0.75} : kWhite;
        if (over && touch.phase == TouchPhase::ended) onPressed();
        return true;
    };
}

}  // namespace

void buildAlertView(Group& view, Stage& stage, Fonts& fonts, const Alert& alert,
                    const std::function<void(int button)>& onPressed) {
    addVeil(view, stage, 0.65);
    auto& box = view.add<Group>();
    auto& panel = box.add<Group>();

    double y = kPadding;
    const double room = stage.size().height;
    y += addParagraph(box, addText(box, fonts, alert.title, {11, kInnerWidth}, kBrass), y, room * 0.12);
    y += addParagraph(box, addText(box, fonts, alert.message, {8.5, kInnerWidth}, kPaper), y, room * 0.5);
    y += addTable(box, fonts, alert, y);
    y += kGap / 2;

    // Two buttons share a row; any other number are stacked.
    const int count = static_cast<int>(alert.buttons.size()), columns = count == 2 ? 2 : 1;
    // Each button brings one gap and the last gap is taken off: two get (162 + 6) / 2 - 6 = 78
    // each, one gets all 162.
    const double width = (kInnerWidth + kGap) / columns - kGap;
    for (int i = 0; i < count; ++i) {
        Group& button = addButton(box, fonts, alert.buttons[i], width, i == 0);
        button.id = "alertButton" + std::to_string(i + 1);
        // The position is the button's middle: two of width 78 stand at -42 and 42.
        button.setPosition({(width - kInnerWidth) / 2 + i % columns * (width + kGap), y + kButtonHeight / 2});
        makePressable(button, stage, [onPressed, i] { onPressed(i + 1); });
        if (i % columns == columns - 1) y += kButtonHeight + kGap;
    }

    // Takes off the gap that follows the last button, so the panel ends one padding below it.
    const double height = y - kGap + kPadding;
    addPanel(panel, {-kPanelWidth / 2, 0, kPanelWidth, height});
    box.setPosition(stage.centre() - Point{0, height / 2});
}

void buildActivityView(Group& view, Stage& stage, EventLoop& loop) {
    constexpr int kLights = 10;
    addVeil(view, stage, 0.4);
    auto& box = view.add<Group>();
    box.setPosition(stage.centre());
    addPanel(box, {-22, -22, 44, 44});

    auto& ring = box.add<Group>();
    for (int i = 0; i < kLights; ++i) {
        auto& spoke = ring.add<Group>();
        spoke.rotation = 360.0 * i / kLights;
        // Opacity climbs from 0.1 for the first spoke to 1 for the last, which makes the bright
        // end look like the head of a trail.
        addPlate(spoke, {-1.5, -14, 3, 7}, kBrass.withAlpha((i + 1.0) / kLights), 1.5);
    }
    // One spoke's angle, 36 degrees, every 80 ms, so a full turn takes 800 ms. The callback refers
    // to ring, so its handle is kept in the ring's own scope.
    ring.scope += loop.every(80ms, [&ring] { ring.rotation += 360.0 / kLights; });
}

}  // namespace bw
