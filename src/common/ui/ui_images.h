/// The layout nodes that are a picture: an image, a stretched panel, a plain rectangle. `tint` colours them.
#pragma once

#include "common/ui/tui_node.h"
#include "platform/display/shapes.h"

namespace bw {

/// An image with its anchor on the node's position; as a sprite group, with its centre there.
class TuiSprite final : public TuiNode {
public:
    explicit TuiSprite(std::unique_ptr<Image> image);

    Image& image() { return image_; }
    void tui_updateReference() override;

private:
    Image& image_;
};

/// An image whose corners keep their size while its edges and its middle stretch.
class NineSlice final : public Shape {
public:
    struct Slice {
        Rect source, area;
    };

    /// An inset of 0 stands for a third of the image.
    NineSlice(TexturePtr texture, Size imageSize, Insets insets);

    /// Row by row from the top left. In a box too small for them, the corners shrink.
    std::array<Slice, 9> slices() const;

protected:
    void paint(DrawList& list, const Pen& pen) const override;

private:
    TexturePtr texture_;
    Size imageSize_;
    Insets insets_;
};

/// A nine-slice image or a rectangle that fills the node's box.
class TuiPanel final : public TuiNode {
public:
    explicit TuiPanel(std::unique_ptr<Shape> shape) : shape_(add(std::move(shape))) {}

    Shape& shape() { return shape_; }
    void setSize(double width, double height) override;
    void tui_updateReference() override;

private:
    Shape& shape_;
};

}  // namespace bw
