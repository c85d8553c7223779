#include "town/front/remote_grants.h"

#include "state/mgr_game.h"

namespace bw {

void applyRemoteGrants(MgrGame& game, MgrSettings& store) {
    constexpr std::string_view kGrants = "remote_update";
    const auto together = store.batch();
    for (const ItemListEntry& grant : parseItemList(store.getStr(kGrants))) {
        const BasePropertyRow* property = game.tables().basePropertiesData.find(grant.itemId);
        if (!property) continue;
        if (property->type != PropertyType::number) {
            game.values.set(grant.itemId, Value(grant.value.value_or("")));
        } else if (grant.count) {
            game.values.add(grant.itemId, *grant.count);
        }
    }
    // The bounds that every start holds the save to, held at once: the purse that a grant leaves is the
    // one that the next start finds. The whole save, since a stack that a grant puts in the bag counts
    // with those of the same thing on the other pages.
    store.holdNow("the grant");
    store.set(kGrants, std::nullopt);
}

}  // namespace bw
