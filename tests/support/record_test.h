/// A new game's player record on the small tables, which a test may change before it asks anything.
#pragma once

#include "state/items.h"
#include "state/record/record.h"
#include "support/save_count.h"
#include "support/small_tables.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw::test {

class RecordTest : public testing::Test {
protected:
    RecordTest() { values.init(); }

    int savesDuring(const std::function<void()>& change) { return test::savesDuring(dir, change); }

    /// Fills the empty slots with stacks of unknown things.
    void fillBag() {
        for (int n = 0; rec.bag.addItemToBag(fmt::format("junk{}", n), 1);) ++n;
    }

    TempDir dir;
    Started<> core{dir};
    Calendar& calendar = core.platform.calendar;
    Tables tables = smallTables();
    ValueStore values{core.mgr_settings, tables};
    Items items{tables, core.mgr_lang};
    Record rec{values, tables, items, calendar, core.platform.random};
};

}  // namespace bw::test
