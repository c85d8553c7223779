/*
 * Lays pictures out in rows, tallest first, on an image whose width is chosen beforehand and whose
 * height grows as needed. The margin counts in the width, the layout and the drawing alike, so
 * these must agree on it.
 */
#include "bake/art/packing.h"

#include <numeric>

namespace bw::bake {
namespace {

constexpr int kMargin = 1;

/// A power of two that makes the image about square.
int widthFor(const std::vector<Canvas>& pictures) {
    int widest = 0;
    double area = 0;
    for (const Canvas& picture : pictures) {
        const Box box = picture.box().grown(kMargin);
        widest = std::max(widest, box.width);
        area += box.width * box.height;
    }
    // Ten pictures of 18 by 18 take 20 by 20 each with margins, 4000 in all. The root is about 63,
    // so the width is 64.
    int width = 16;
    while (width < widest || width < std::sqrt(area)) width *= 2;
    return width;
}

void drawWithMargin(Canvas& image, const Canvas& picture, const Box& place) {
    // `std::clamp` needs a lower bound that is not above the upper one, which an empty place would
    // not give.
    if (place.empty()) return;
    const Point shift = picture.box().corner() - place.corner();
    // Margin pixels are clamped to the nearest pixel of the edge.
    place.grown(kMargin).each([&](int x, int y) {
        image.set(x, y,
                  picture.at(std::clamp(x, place.left, place.right() - 1) + shift.x,
                             std::clamp(y, place.top, place.bottom() - 1) + shift.y));
    });
}

}  // namespace

Packing pack(const std::vector<Canvas>& pictures) {
    std::vector<std::size_t> tallestFirst(pictures.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    std::stable_sort(tallestFirst.begin(), tallestFirst.end(), [&](std::size_t a, std::size_t b) {
        return pictures[a].box().height > pictures[b].box().height;
    });

    const int width = widthFor(pictures);
    std::vector<Box> places(pictures.size());
    Point next;
    int height = 1;
    for (const std::size_t i : tallestFirst) {
        const Box room = pictures[i].box().grown(kMargin);
        // A new row starts below the lowest edge so far. Any picture fits there, as `widthFor`
        // allows for the widest.
        if (next.x + room.width > width) next = {0, height};
        places[i] = Box{next.x, next.y, room.width, room.height}.grown(-kMargin);
        next.x += room.width;
        height = std::max(height, next.y + room.height);
    }

    Canvas image({0, 0, width, height});
    for (std::size_t i = 0; i < pictures.size(); ++i) drawWithMargin(image, pictures[i], places[i]);
    return {std::move(image), std::move(places)};
}

}  // namespace bw::bake
