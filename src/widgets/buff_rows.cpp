/*
 * Stacks the countdown rows of running buffs and keeps the stack gapless. A row stores a function
 * for its remaining time instead of a number, so each update asks afresh and drops what has run
 * out.
 */
#include "widgets/buff_rows.h"

#include "common/core/tinyutils.h"
#include "state/screen.h"

namespace bw {
namespace {

constexpr Point kAboveFirstRow{10, 36};
constexpr double kRowHeight = 18;
constexpr double kIconScale = 0.75;

}  // namespace

void BuffRows::add(std::string_view buffId, std::function<double()> secondsLeft) {
    const MgrGame& game = ctx_.mgr_game;
    auto& row = layer_.add<Widget>(ctx_, "ui_buff.tui");
    row.id = buffId;
    row.tui().setPosition({});
    row.add(game.icons.newItemSprite(game.tables().buffData.at(buffId).icon)).setScale(kIconScale);
    rows_.push_back({&row, &row.label("lblCaption"), std::move(secondsLeft)});
    // Gives the new row its place and caption at once.
    update();
}

void BuffRows::update() {
    Point place = kAboveFirstRow;
    // The position is shared by reference and moves only for surviving rows: with rows at 54, 72
    // and 90, losing the second puts the third at 72.
    std::erase_if(rows_, [&place](const Row& row) {
        const double left = row.secondsLeft();
        if (left <= 0) {
            row.node->removeSelf();
            return true;
        }
        place.y += kRowHeight;
        row.node->setPosition(place);
        row.caption->setText(tinyutils::getTimeStringBySec(left));
        return false;
    });
}

}  // namespace bw
