/// All of the game's data, read once at start-up and never changed after.
#pragma once

#include "state/tables/body_rows.h"
#include "state/tables/combat_rows.h"
#include "state/tables/guide_rows.h"
#include "state/tables/hero_rows.h"
#include "state/tables/item_rows.h"
#include "state/tables/table.h"
#include "state/tables/town_rows.h"
#include "state/tables/world_rows.h"

#include <map>
#include <vector>

namespace bw {

class MgrRes;

/// Recipe ids by discipline and craft level, in the table's order. A level without recipes has no list.
using CraftIndex = std::map<CraftType, std::map<int, std::vector<int>>>;

CraftIndex indexRecipes(const NumberedTable<CraftRow>& recipes);

/// The particle table is not here: it goes straight to the emitters.
struct Tables {
    KeyedTable<BasePropertyRow> basePropertiesData;
    NumberedTable<LevelRow> dataModelData;
    NumberedTable<CareerRow> characterData;
    KeyedTable<SkillRow> skillData;
    KeyedTable<BuffRow> buffData;
    KeyedTable<BulletRow> bulletData;
    KeyedTable<ItemRow> itemsData;
    KeyedTable<NpcRow> npcData;
    NumberedTable<QuestRow> questData;
    NumberedTable<StageRow> stageData;
    KeyedTable<MonsterRow> monsterData;
    KeyedTable<MapRow> mapData;
    NumberedTable<TourStep> tourData;
    NumberedTable<CraftRow> craftData;
    KeyedTable<HallRow> hallData;
    NumberedTable<EndlessRow> endlessData;
    NumberedTable<DailyBonusRow> dailybonusData;
    KeyedTable<AudioRow> audioData;
    NumberedTable<BodyRow> bodyData;
    NumberedTable<BeardRow> body_beard;
    NumberedTable<CapeRow> body_cape;
    NumberedTable<ClothRow> body_cloth;
    NumberedTable<FaceRow> body_face;
    NumberedTable<HairRow> body_hair;
    NumberedTable<HatRow> body_hat;
    NumberedTable<PantsRow> body_pants;
    NumberedTable<OffhandRow> body_offhand;
    NumberedTable<WeaponRow> body_weapon;
    KeyedTable<ShopRow> usditems;

    CraftIndex craftIndexData;
};

/// Reads every table, and checks each cell and every id that one row has of another. Throws TableError
/// at the first fault. Only the shop's catalogue may be missing; it is then empty.
Tables loadTables(const MgrRes& mgr_res);

}  // namespace bw
