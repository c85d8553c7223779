/*
 * Turns a tap on a bag item into cards and shows the outcome. A tap draws the materials, checks
 * for room, makes the swap in the bag, then reports it with a tip and a burst and fills the page
 * again. Refusals end in a tip and leave the bag unchanged.
 */
#include "platform/base/random.h"
#include "state/define_screen.h"
#include "town/bag/bag_pages.h"
#include "town/dissolve/dissolving.h"
#include "town/screens.h"

namespace bw {
namespace {

/// Pages through the bag like the bag itself; a tapped item comes apart into cards.
class DissolveDialog final : public BagPagesDialog {
public:
    explicit DissolveDialog(Context& ctx) : BagPagesDialog(ctx, "pop_dissolve.tui") {
        onRelease("btnClose", [this] { hide(Effect::fromBottom, 300ms); });
        update();
    }

    /// The cells come one a frame, in their order.
    void update() override {
        // A fill still running would go on adding cells from the old list, so it stops before the
        // list and its index are replaced.
        filling_.cancel();
        toFill_ = clearPage();
        filled_ = 0;
        filling_ = every(0ms, [this] { fillNext(); });
    }

private:
    void fillNext() {
        if (filled_ >= toFill_.size()) return filling_.cancel();
        const BagSlot& stack = toFill_[filled_++];
        // An empty stack adds no cell but still uses up its turn.
        if (stack.count > 0) addCell(stack, {.onClick = [this](ItemSlot& slot) { dissolve(slot); }});
    }

    void dissolve(const ItemSlot& slot) {
        const std::optional<ItemData>& data = slot.itemData();
        const int cell = slot.item().bagId.value_or(0);
        // Cell 0 stands for an item with no place in the bag, so there is nothing to take it from.
        if (!data || cell == 0) return showtip("tip.cannot_dissolve");
        // Drawn once for each tap; the check, the swap and the message below all use this one
        // result.
        const auto drawn = drawMaterials(*data, ctx().platform.random);
        if (const auto* why = std::get_if<Undissolvable>(&drawn)) {
            return showtip(*why == Undissolvable::card ? "tip.cannot_dissolve_card" : "tip.cannot_dissolve");
        }
        const Materials& materials = std::get<Materials>(drawn);
        Bag& bag = player().bag;
        if (missingCells(bag, materials) > 0) {
            showtip("tip.dissolve_need_space", static_cast<int>(materials.size()));
            return update();
        }
        const Point at = cellCentre(cell);
        if (!dissolveInto(values(), bag, currentPage(), cell, materials))
            return showtip("tip.cannot_dissolve");

        std::string result;
        for (const Material& material : materials) {
            if (!result.empty()) result += " + ";
            result += items().getItemName(material.itemId) + " x " + std::to_string(material.count);
        }
        // The slot is read here, before update() clears the page it stands on.
        showtip("tip.dissolved", items().getItemName(slot.itemId()), result);
        burst(at);
        update();
    }

    void burst(Point at) {
        AParticle& particles = ctx().aparticle;
        // Without an emitter the burst is skipped; the dissolving is already done.
        if (Emitter* dust = particles.getEmitter(particles.newOneShotEmitter("dissolve", 0, 0))) {
            view.insert(*dust);
            dust->setPosition(view.contentToLocal(at));
        }
    }

    std::vector<BagSlot> toFill_;
    std::size_t filled_ = 0;
    Ticket filling_;
};

}  // namespace

void define_pop_dissolve(Context& ctx) {
    defineScreen<DissolveDialog>(ctx, "pop_dissolve");
}

}  // namespace bw
