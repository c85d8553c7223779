/// The rules of the hero, as a family with one member for each topic. They need no screen, and keep next
/// to nothing in memory: they read the value store at each call, and save each change at once.
#pragma once

#include "state/record/bag.h"
#include "state/record/career.h"
#include "state/record/crafting.h"
#include "state/record/equipment.h"
#include "state/record/idle.h"
#include "state/record/level.h"
#include "state/record/progress.h"
#include "state/record/purse.h"
#include "state/record/quests.h"
#include "state/record/shop_record.h"
#include "state/record/skills.h"
#include "state/record/stats.h"
#include "state/record/stored_buffs.h"

namespace bw {

/// Making it reads nothing: `ValueStore::init` does that.
struct Record {
    Record(ValueStore& values, const Tables& tables, const Items& items, const Calendar& calendar,
           Random& random)
        : purse(values), career(values, tables), progress(values, tables), level(values, tables),
          skills(values, tables, career, level), bag(values, items),
          equipment(values, tables, items, career, level, bag),
          stats(values, tables, random, career, level, skills, equipment),
          idle(values, tables, calendar, progress, level, stats),
          crafting(values, tables, items, calendar, random),
          quests(values, tables, calendar, random, purse, level, bag), buffs(values, tables, calendar),
          shop(values) {}

    Purse purse;
    Career career;
    Progress progress;
    Level level;
    Skills skills;
    Bag bag;
    Equipment equipment;
    Stats stats;
    Idle idle;
    Crafting crafting;
    Quests quests;
    StoredBuffs buffs;
    ShopRecord shop;
};

}  // namespace bw
