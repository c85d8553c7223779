/*
 * Turns layout files into trees of nodes. loadtui() reads the root record, decodes its images
 * ahead, then has a Builder walk the records, making a node for each and following references to
 * nested layouts. Parsed layouts and bitmap fonts are cached in the manager and shared by later
 * loads. The walks keep pointers to cached records, so a record must stay at its address once
 * read.
 */
#include "common/ui/mgr_tui.h"

#include "common/core/core.h"
#include "common/ui/bitmap_label.h"
#include "common/ui/ui_images.h"
#include "platform/display/scroll_view.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace bw {

/// One load: every node of it, those of nested layouts too, reports to the same listener.
class MgrTui::Builder {
public:
    // The root counts as open from the start, so a nested layout that leads back to it is caught.
    // The listener is held by reference, which is enough for one loadtui() call.
    Builder(MgrTui& manager, const TuiListener& listener, const LayoutRecord& root)
        : manager_(manager), core_(manager.core_), listener_(listener), open_{&root} {}

    // A node is assembled before its children are built, because a child is laid out against its
    // finished parent. The parent is passed by pointer, as the child joins the display tree only
    // after its own subtree is complete.
    std::unique_ptr<TuiNode> build(const LayoutRecord& record, TuiNode* parent) {
        Made made = attributed(record, [&] { return make(record); });
        TuiNode& node = *made.node;
        assemble(node, record, parent, made.ownSize);
        if (record.type == TuiType::tui) nest(node, record);
        if (record.type == TuiType::scrollview) fillScrollView(node, record);
        // The cast holds because make() builds a Label for exactly these two types.
        if (record.type == TuiType::label || record.type == TuiType::labelbmf)
            localise(static_cast<Label&>(node));
        for (const LayoutRecord& child : record.children) node.add(build(child, &node));
        return std::move(made.node);
    }

private:
    struct Made {
        std::unique_ptr<TuiNode> node;
        std::optional<TuiSize> ownSize;  ///< Of its image or nested layout; only a `boxsize` wins over it.
    };

    /// Names the node in whatever goes wrong with the files that it refers to.
    template <class Work>
    static std::invoke_result_t<Work> attributed(const LayoutRecord& record, Work work) {
        try {
            // Only make() runs inside this. Since it reads a nested layout for its box, a missing
            // nested file is blamed on the node that refers to it, with the first error's text
            // kept in the message.
            return work();
        } catch (const std::exception& error) {
            throw LayoutError(record.filename, record.id, error.what());
        }
    }

    Made make(const LayoutRecord& record) {
        switch (record.type) {
        case TuiType::sprite:
        case TuiType::spritegroup: {
            auto sprite = std::make_unique<TuiSprite>(image(record.image));
            // The size is taken before the sprite is moved into the result.
            const TuiSize size{sprite->image().width, sprite->image().height};
            return {std::move(sprite), size};
        }
        case TuiType::scale9sprite: {
            const TexturePtr texture = core_.mgr_res.requireTexture(record.image.name);
            // Without an imagesize the panel takes the texture's own size.
            const Size size = record.imagesize.value_or(Size{texture->area().width, texture->area().height});
            return {std::make_unique<TuiPanel>(std::make_unique<NineSlice>(texture, size, record.insets))};
        }
        case TuiType::rect:
            return {std::make_unique<TuiPanel>(std::make_unique<Rectangle>(Rect{}, record.color))};
        case TuiType::button: {
            auto button = std::make_unique<TuiButton>(core_, record.image.name, record.imageover, listener_);
            const TuiSize size{button->pushButton().width, button->pushButton().height};
            return {std::move(button), size};
        }
        case TuiType::label: return {manager_.newLabel(record.label)};
        case TuiType::labelbmf:
            return {manager_.newBitmapLabel(record.font, record.label.text, record.anchor)};
        case TuiType::tui: return {std::make_unique<TuiNode>(), manager_.read(record.tui).box()};
        // A scroll view starts as a plain node too; fillScrollView() gives it its content once its
        // box is known.
        default: return {std::make_unique<TuiNode>()};
        }
        // clang-tidy 14 loses a unique_ptr moved into a constructor's parameter; every way returns the node
        // it made. NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    }

    std::unique_ptr<Image> image(const ImageSpec& spec) const {
        // An image outside any sheet is a texture of its own, and requireTexture reports a missing
        // one. For a sheet, newImage returns null when the frame is absent, which becomes an error
        // here.
        if (spec.sheet.empty()) return std::make_unique<Image>(core_.mgr_res.requireTexture(spec.name));
        if (auto frame = core_.mgr_res.newImage(spec)) return frame;
        throw std::runtime_error(fmt::format(R"(no frame "{}" in "{}")", spec.name, spec.sheet));
    }

    void assemble(TuiNode& node, const LayoutRecord& record, TuiNode* parent,
                  std::optional<TuiSize> ownSize) const {
        node.id = record.id;
        node.tui_type = record.type;
        node.filename = record.filename;
        node.tui_pos = record.pos;
        node.tui_anchor = record.anchor;
        // An image 64 by 32 makes a node of 64 by 32 unless the record has a boxsize. Types
        // without a size of their own, such as labels and panels, use the record's box.
        node.tui_size = ownSize && !record.boxsize ? ownSize : record.box();
        // The node is not in the display tree yet, so its parent has to be set by hand. The root
        // has none and is laid out against the stage.
        if (parent) node.parent_obj = *parent;
        parent ? node.tui_updateLayout(*parent) : node.tui_updateLayout(core_.platform.stage.size());

        node.xScale = record.scale.x;
        node.yScale = record.scale.y;
        node.rotation = record.rotation;
        node.alpha = record.alpha;
        node.blendMode = record.blendmode;
        if (record.touchable && listener_) {
            node.onTouch = reporter(node, false);
            node.onTap = reporter(node, true);
        }
    }

    TouchListener reporter(TuiNode& node, bool isTap) const {
        // The listener is copied because the handlers outlive the Builder and perhaps the caller's
        // argument. The node can be held by reference, since the handlers sit on it or on a scroll
        // view inside it.
        return [listener = listener_, &node, isTap](const TouchEvent& event) {
            listener({event, node, isTap});
            return true;
        };
    }

    void localise(Label& label) const {
        const std::string key = label.get_full_id();
        // The layout's own text stays when the language has no string under the label's full id.
        if (core_.mgr_lang.stringExists(key)) label.localise(core_.mgr_lang.getString(key));
    }

    void nest(TuiNode& node, const LayoutRecord& record) {
        const LayoutRecord& nested = manager_.read(record.tui);
        // Comparing addresses works because read() returns the same record for the same file. A
        // file may appear twice side by side, as it is popped after each use; it fails only inside
        // itself, as when A nests B and B nests A.
        if (std::ranges::count(open_, &nested) > 0)
            throw LayoutError(record.filename, record.id, fmt::format("\"{}\" nests itself", record.tui));
        open_.push_back(&nested);
        node.add(build(nested, &node));
        open_.pop_back();
    }

    // The record is taken by value because its type is changed below.
    void fillScrollView(TuiNode& node, LayoutRecord record) {
        Platform& platform = core_.platform;
        const Size box = node.boxSize();
        auto& view = node.add<ScrollView>(platform.loop, platform.stage, platform.tweens,
                                          ScrollOptions{.size = box,
                                                        .horizontal = record.horizontal,
                                                        .vertical = record.vertical,
                                                        .isBounceEnabled = record.bounces,
                                                        .hideBackground = true,
                                                        .hideScrollBar = true});
        // The layout's vertical anchor counts from the opposite edge to the view's: 0 becomes 1,
        // and 0.5 stays.
        view.setAnchor(record.anchor.x, 1 - record.anchor.y);
        // Drags are reported as touches of the layout's node, whether or not the record is
        // touchable.
        if (listener_) view.onDrag = reporter(node, false);

        // What is lower than the view lies in its middle; what is higher starts at its top.
        record.type = TuiType::tui;
        TuiNode& inner = view.content().add(build(record, &node));
        const Size drawn = inner.drawnSize();
        // In a box 400 high, content of 200 gives max(200, 300) = 300, leaving 100 above and 100
        // below. Content of 600 gives max(600, 500) = 600, the full scroll height set below.
        inner.moveTo({0, std::max(drawn.height, (box.height + drawn.height) / 2)});
        view.setScrollWidth(std::max(box.width, drawn.width));
        view.setScrollHeight(std::max(box.height, drawn.height));
    }

    MgrTui& manager_;
    Core& core_;
    const TuiListener& listener_;
    std::vector<const LayoutRecord*> open_;  ///< The files being built, outermost first.
};

std::unique_ptr<TuiNode> MgrTui::loadtui(std::string_view path, const TuiListener& onTUIEvent) {
    const LayoutRecord& root = read(path);
    preloadImages(root);
    return Builder(*this, onTUIEvent, root).build(root, nullptr);
}

/// A screen that opens for the first time spent two thirds of its building on decoding its images, one
/// after the other. Images in sheets, and any that this misses, are still decoded as they are built.
void MgrTui::preloadImages(const LayoutRecord& root) {
    const MgrRes& res = core_.mgr_res;
    std::vector<fs::path> files;
    const auto add = [&](const std::string& name) {
        // Names that do not resolve are passed over here; the build reports them if they matter.
        if (!name.empty() && res.exists(name)) files.push_back(res.pathOf(name));
    };
    // Guards against layouts that nest themselves, as the Builder's list does, but ends the walk
    // quietly.
    std::vector<const LayoutRecord*> open{&root};
    const auto gather = [&](const auto& self, const LayoutRecord& record) -> void {
        const TuiType type = record.type;
        const bool pictured = type == TuiType::sprite || type == TuiType::spritegroup ||
                              type == TuiType::scale9sprite || type == TuiType::button;
        if (pictured && record.image.sheet.empty()) add(record.image.name);
        if (record.type == TuiType::button) add(record.imageover);
        // Scroll views are not followed, so the images of their content are decoded during the
        // build.
        if (record.type == TuiType::tui) {
            const LayoutRecord& nested = read(record.tui);
            if (std::ranges::count(open, &nested) > 0) return;  // the build will say so
            open.push_back(&nested);
            self(self, nested);
            open.pop_back();
        }
        for (const LayoutRecord& child : record.children) self(self, child);
    };
    try {
        gather(gather, root);
    } catch (const std::exception&) {
        // A layout or a name that will not do is for the build to report, naming the node.
        return;
    }
    core_.platform.textures.preload(files);
}

std::unique_ptr<OutlinedLabel> MgrTui::newLabel(const LabelParams& params) const {
    return std::make_unique<OutlinedLabel>(core_.platform, params);
}

std::unique_ptr<Label> MgrTui::newBitmapLabel(const std::string& font, const std::string& text,
                                              Point anchor) {
    return std::make_unique<BitmapLabel>(core_.log, bitmapFont(font), text, anchor);
}

// The returned tip removes itself after 1.5 seconds, so the reference must not be kept beyond
// that.
Group& MgrTui::showTip(const std::string& text) {
    Platform& platform = core_.platform;
    auto& tip = platform.stage.overlays().add<Group>();
    tip.setPosition(platform.stage.centre());
    // Starting at -150 with a side of 300 centres the square on the tip's position. It is added
    // first so that the text lies over it.
    tip.add<Rectangle>(Rect{-150, -150, 300, 300}, kBlack.withAlpha(0.8)).cornerRadius = 12;
    tip.add(newLabel({.text = text, .fontsize = 40}));
    tip.scope +=
        platform.tweens.to(tip, {.time = 1500ms, .alpha = 0, .onComplete = [&tip] { tip.removeSelf(); }});
    return tip;
}

const LayoutRecord& MgrTui::read(std::string_view path) {
    const std::string file = core_.mgr_res.getFileName(path);
    if (const auto known = layouts_.find(file); known != layouts_.end()) return known->second;
    // A layout that fails to parse is not cached, so the next call tries again. References to
    // those that succeed stay valid as others are added, because a std::map does not move its
    // elements.
    auto root = parseLayout(core_.mgr_res.requireObj(path), layoutName(path));
    if (!root) throw LayoutError(layoutName(path), "root", "is of no known type");
    return layouts_.emplace(file, std::move(*root)).first->second;
}

std::shared_ptr<const BitmapFont> MgrTui::bitmapFont(const std::string& font) {
    auto& loaded = fonts_[font];
    // If loading throws, an empty entry stays in the map, and this test makes the next call try
    // again.
    if (!loaded) loaded = std::make_shared<BitmapFont>(core_.mgr_res, font);
    return loaded;
}

}  // namespace bw
