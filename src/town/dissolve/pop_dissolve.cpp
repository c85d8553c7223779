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

    void update() override {
        for (const BagSlot& stack : clearPage()) {
            if (stack.count > 0) addCell(stack, {.onClick = [this](ItemSlot& slot) { dissolve(slot); }});
        }
    }

private:
    void dissolve(const ItemSlot& slot) {
        const std::optional<ItemData>& data = slot.itemData();
        const int cell = slot.item().bagId.value_or(0);
        if (!data || cell == 0) return showtip("tip.cannot_dissolve");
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
        for (const Material& material : materials)
            result += items().getItemName(material.itemId) + " x" + std::to_string(material.count) + "  ";
        showtip("tip.dissolved", items().getItemName(slot.itemId()), result);
        burst(at);
        update();
    }

    void burst(Point at) {
        AParticle& particles = ctx().aparticle;
        if (Emitter* dust = particles.getEmitter(particles.newOneShotEmitter("dissolve", 0, 0))) {
            view.insert(*dust);
            dust->setPosition(view.contentToLocal(at));
        }
    }
};

}  // namespace

void define_pop_dissolve(Context& ctx) {
    defineScreen<DissolveDialog>(ctx, "pop_dissolve");
}

}  // namespace bw
