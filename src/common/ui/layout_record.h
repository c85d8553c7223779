/// A layout file as it was read: a tree of typed records, with the rules that size and place them.
#pragma once

#include "common/core/json.h"
#include "common/core/mgr_res.h"
#include "platform/display/text.h"

#include <stdexcept>

namespace bw {

/// Reads `pop_bag.tui: node "btnSort": problem`.
class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string_view filename, std::string_view id, std::string_view problem);
};

enum class TuiType {
    group,
    sprite,
    spritegroup,  ///< A sprite with children.
    scale9sprite,
    rect,
    button,
    label,
    labelbmf,
    inputtext,
    tui,
    scrollview,
};

/// Numbered as in the files.
enum class PosMode { bottomLeft, topLeft, topRight, bottomRight, percent, absolute };
enum class SizeMode { fixed, percent, parentMinus, percentWidth, percentHeight };

struct TuiPos {
    double x = 0, y = 0;
    PosMode mode = PosMode::bottomLeft;

    /// From the top left corner of the parent's box.
    Point within(Size box) const;
};

struct TuiSize {
    double width = 0, height = 0;
    SizeMode mode = SizeMode::fixed;

    Size within(Size box) const;
};

struct Insets {
    double left = 0, right = 0, top = 0, bottom = 0;
};

struct LabelParams {
    std::string text;
    Size boxsize;  ///< Lines break at a width above 0.
    Color color;
    double fontsize = 20;
    Align halign = Align::center;
    bool wrap = false;    ///< The lines start at the top of the box, where else they are centred on it.
    bool stroke = false;  ///< A black outline and a drop shadow.
};

struct LayoutRecord {
    TuiType type = TuiType::group;
    std::string filename;  ///< Of the layout, without folder and extension.
    std::string id = "unknow";
    TuiPos pos;
    Point anchor;  ///< Fractions of the size, from the bottom left.
    std::optional<TuiSize> boxsize, contentsize;
    Point scale{1, 1};  ///< Negative where the record flips.
    double rotation = 0;
    double alpha = 1;
    BlendMode blendmode = BlendMode::normal;
    bool touchable = false;
    std::vector<LayoutRecord> children;

    ImageSpec image;        ///< Also a button's `imagedefault`.
    std::string imageover;  ///< A button's pressed look.
    std::optional<Size> imagesize;
    Insets insets;  ///< 0 stands for a third of the image.
    Color color;    ///< Of a rect.
    LabelParams label;
    std::string font;  ///< Of a bitmap-font label.
    std::string tui;   ///< The nested layout.
    bool horizontal = true, vertical = true, bounces = true;

    std::optional<TuiSize> box() const { return boxsize ? boxsize : contentsize; }
};

/// "menus/pop_bag.tui" gives "pop_bag".
std::string layoutName(std::string_view path);

/// Nothing for a record of an unknown type. Throws `LayoutError` for a field of the wrong form.
std::optional<LayoutRecord> parseLayout(const Json& json, const std::string& filename);

}  // namespace bw
