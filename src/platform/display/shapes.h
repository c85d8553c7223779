/// The leaves of the display tree that have a size of their own: images and rectangles.
#pragma once

#include "platform/display/node.h"
#include "platform/display/texture.h"

namespace bw {

/// A box with one point of it, the anchor, on the node's position.
class Shape : public Node {
public:
    double width = 0, height = 0;
    double anchorX = 0.5, anchorY = 0.5;  ///< Fractions of the size, from the top left.

    void setAnchor(double ax, double ay) { anchorX = ax, anchorY = ay; }
    Rect box() const { return {-anchorX * width, -anchorY * height, width, height}; }
    std::optional<Rect> localBounds() const override { return box(); }
};

/// A texture, or a piece of one, at one content unit a pixel until its size is changed.
class Image : public Shape {
public:
    Image() = default;
    explicit Image(const TexturePtr& texture) { show(texture, texture->area()); }
    Image(TexturePtr texture, const Rect& source) { show(std::move(texture), source); }
    Image(const ImageSheet& sheet, std::size_t frame) { show(sheet.texture, sheet.frames.at(frame)); }

    /// Also takes the piece's size.
    void show(TexturePtr texture, const Rect& source) {
        texture_ = std::move(texture);
        source_ = source;
        width = source.width;
        height = source.height;
    }

    const TexturePtr& texture() const { return texture_; }
    const Rect& source() const { return source_; }

protected:
    void paint(DrawList& list, const Pen& pen) const override;

private:
    TexturePtr texture_;
    Rect source_;
};

class Rectangle : public Shape {
public:
    /// Puts the rectangle's centre, which is its position, at the centre of `area`.
    explicit Rectangle(const Rect& area, Color color = kWhite) : fill(color) {
        setPosition(area.centre());
        width = area.width;
        height = area.height;
    }

    Color fill;
    double cornerRadius = 0;
    Color stroke = kBlack;
    double strokeWidth = 0;  ///< Half of it lies outside the box.

protected:
    void paint(DrawList& list, const Pen& pen) const override;
};

/// Straight strokes from point to point, in the node's coordinates.
class Line : public Node {
public:
    explicit Line(std::vector<Point> through, Color color = kWhite)
        : points(std::move(through)), stroke(color) {}

    std::vector<Point> points;
    Color stroke;
    double strokeWidth = 1;

    std::optional<Rect> localBounds() const override;

protected:
    void paint(DrawList& list, const Pen& pen) const override;
};

}  // namespace bw
