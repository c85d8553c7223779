/// The columns of every kind of row, with what each must hold. To add a column, give the row a field and
/// its `describe` a line.
#pragma once

#include "state/tables/columns.h"

namespace bw::schema {

void describe(Columns& c, BasePropertyRow& row);
void describe(Columns& c, LevelRow& row);
void describe(Columns& c, CareerRow& row);
void describe(Columns& c, ItemRow& row);
void describe(Columns& c, CraftRow& row);

void describe(Columns& c, SkillRow& row);
void describe(Columns& c, BuffRow& row);
void describe(Columns& c, BulletRow& row);
void describe(Columns& c, MonsterRow& row);
void describe(Columns& c, StageRow& row);
void describe(Columns& c, MapRow& row);

void describe(Columns& c, NpcRow& row);
void describe(Columns& c, HallRow& row);
void describe(Columns& c, QuestRow& row);
void describe(Columns& c, EndlessRow& row);
void describe(Columns& c, DailyBonusRow& row);
void describe(Columns& c, ShopRow& row);
void describe(Columns& c, AudioRow& row);
void describe(Columns& c, TourStep& row);

void describe(Columns& c, BodyRow& row);
void describe(Columns& c, HairRow& row);
void describe(Columns& c, BeardRow& row);
void describe(Columns& c, FaceRow& row);
void describe(Columns& c, ClothRow& row);
void describe(Columns& c, PantsRow& row);
void describe(Columns& c, HatRow& row);
void describe(Columns& c, CapeRow& row);
void describe(Columns& c, WeaponRow& row);
void describe(Columns& c, OffhandRow& row);

/// That every part of the look has its row. Faults are told as those of `column`.
void checkLook(const Columns& c, std::string_view column, const BodyModel& look);

/// The rows and the starting values that the game's code counts on. The first comes before the rows are
/// checked, the second after.
void checkNeededRows(const Tables& tables);
void checkNewGame(const Tables& tables, std::vector<Reference>* references);

}  // namespace bw::schema
