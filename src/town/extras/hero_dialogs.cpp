/*
 * Shows heroes in two dialogs: one presents a career as a beginner would have it, the other shows
 * the current hero's figures, bag and skills. The first works from the career tables alone, unless
 * the career asked for is not found. The second builds a page afresh whenever its tab is chosen,
 * and the page reads the player's state once, in its constructor. Changes made while a page is
 * open therefore appear only when it is built again.
 */
#include "common/core/sptools.h"
#include "state/define_screen.h"
#include "state/dresser.h"
#include "town/extras/hero_detail_params.h"
#include "town/screens.h"
#include "widgets/obj_bag_item.h"
#include "widgets/spr_player.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace bw {
namespace {

/// What a career wears at first: for each part, the lowest piece of its styles that it may wear.
BodyModel starterGear(const Tables& tables, const CareerRow& career) {
    const auto mayWear = [&career](const ItemRow& item) {
        const auto among = [&item](const std::vector<std::string>& styles) {
            return std::ranges::find(styles, item.style) != styles.end();
        };
        // An item may name its career in three ways: "all", the career's name, or its id as text,
        // such as "2" for id 2.
        const bool ours =
            item.career == "all" || item.career == career.career || item.career == std::to_string(career.id);
        // A piece without a model is passed over even if its level is lower, since it would leave
        // the part bare. The style may come from either the armor or the weapon list.
        return item.type == ItemType::equipment && item.model > 0 && ours &&
               (among(career.armor) || among(career.weapon));
    };
    std::map<EquipSlot, const ItemRow*> lowest;
    for (const ItemRow& item : tables.itemsData) {
        if (!item.equip_type || !mayWear(item)) continue;
        // The lookup inserts a null pointer for a slot not met before, so the first fitting piece
        // is taken whatever its level. Being a reference, it lets the next line change the map
        // itself.
        const ItemRow*& held = lowest[*item.equip_type];
        // On equal levels the earlier row stays: levels 5, 3, 3 in table order end with the second
        // row.
        if (!held || item.level < held->level) held = &item;
    }
    const auto model = [&lowest](EquipSlot slot) {
        const auto found = lowest.find(slot);
        // Model 0 is used for a slot in which no piece qualified.
        return found == lowest.end() ? 0 : found->second->model;
    };
    return {.body = career.model_body,
            .hair = career.model_hair,
            .beard = career.model_beard,
            .face_style = career.model_face_style,
            .face = career.model_face,
            .cloth = model(EquipSlot::body),
            .pants = model(EquipSlot::pants),
            .hat = model(EquipSlot::head),
            .cape = model(EquipSlot::cape),
            .weapon = model(EquipSlot::hand),
            .offhand = model(EquipSlot::offhand)};
}

/// One career as a new hero would start it: its icon, its figure, four of its skills and what it wears.
class HeroDetailDialog final : public DlgScene {
public:
    static constexpr int kSkills = 4;

    using Params = HeroDetailParams;

    HeroDetailDialog(Context& ctx, const Params& params) : DlgScene(ctx, "pop_herodetail.tui") {
        const CareerRow* found = tables().characterData.find(params.career);
        // An unknown career falls back to the player's own. Everything below reads this row and
        // not the parameter, so icon, gear, skills and text belong to the same career.
        const CareerRow& career = found ? *found : player().career.row();

        addIcon(node("layerIcon"), career.icon);
        label("lblName").setText(text("career." + career.career + ".name"));
        SprPlayer& figure = node("layerPlayer").add<SprPlayer>(ctx);
        figure.setScale(2);
        updatePlayerSprite(figure, {.models = starterGear(tables(), career), .sexual = career.sex}, tables());
        figure.play("stand");
        figure.pause();  // still, on the first frame
        figure_ = figure;

        // The first page's first four: the skills that a new hero of the career meets first.
        for (int i = 1; i <= kSkills; ++i) {
            TuiNode& group = node("layerSkill", i);
            const std::string id(career.skill(1, i));
            // A place whose skill is not in the table is hidden as a whole group, and the loop
            // goes on to the next.
            const SkillRow* skill = tables().skillData.find(id);
            group.setVisible(skill != nullptr);
            if (!skill) continue;
            addIcon(group.node("layerIcon"), skill->icon);
            group.label("lblName").setText(text(id + ".name"));
        }
        label("lblDetail")
            .setText(text(fmt::format("character{}.detail", career.id), named(career.armor),
                          named(career.weapon)));

        onRelease("btnClose", [this] { hide(Effect::fade, 300ms); });
    }

    // The figure is held by a Ref and looked up again here, as it may already be gone.
    ~HeroDetailDialog() override {
        if (SprPlayer* figure = figure_.get()) figure->removeSprite();
    }

private:
    std::string named(const std::vector<std::string>& styles) const {
        std::vector<std::string> names;
        names.reserve(styles.size());
        for (const std::string& style : styles) names.push_back(text("itemdesc." + style));
        // Matches by prefix, so regional variants of the code count too. Chinese lists take their
        // own enumeration comma.
        const bool chinese = ctx().mgr_lang.getLang().starts_with("zh");
        return fmt::format("{}", fmt::join(names, chinese ? "、" : ", "));
    }

    Ref<SprPlayer> figure_;
};

/// One page of the manager. Its layout's box is its size.
class ManagerPage : public GameWidget {
public:
    using GameWidget::GameWidget;

    /// Before it is removed.
    virtual void uninit() {}
};

/// The hero's figures in their order.
class PropertyPage final : public ManagerPage {
public:
    explicit PropertyPage(Context& ctx) : ManagerPage(ctx, "page_property.tui") {
        const Stats& stats = player().stats;
        const auto whole = [](double value) { return fmt::format("{:.0f}", value); };
        // Chances are kept as fractions: 0.153 is shown as "15%".
        const auto share = [](double chance) { return fmt::format("{:.0f}%", chance * 100); };
        label("lblLevel").setTextParams(player().level.getLevel());
        label("lblCareer").setText(text("career." + player().career.row().career + ".name"));
        label("lblHP").setText(whole(stats.getMaxHP()));
        label("lblMP").setText(whole(stats.getMaxMP()));
        label("lblAtk").setText(whole(stats.getAtk()));
        label("lblLongAtk").setText(whole(stats.getLongAtk()));
        label("lblSpellAtk").setText(whole(stats.getSpellAtk()));
        label("lblBlock").setText(share(stats.getBlock()));
        label("lblCritical").setText(share(stats.getCritical()));
        label("lblDodge").setText(share(stats.getDodge()));
    }
};

/// The first page of the bag. A tap on an item opens its dialog.
class InventoryPage final : public ManagerPage {
public:
    static constexpr int kColumns = 5, kPitch = 34;

    explicit InventoryPage(Context& ctx) : ManagerPage(ctx, "page_inventory.tui") {
        // A missing page is treated as an empty one, so the loop adds nothing and the empty label
        // appears.
        const std::optional<BagPage> page = player().bag.getBag(1);
        int shown = 0;
        for (const BagSlot& stack : page.value_or(BagPage{})) {
            if (stack.empty()) continue;
            // Cell ids start at 1. Id 7 gives column 1 and row 1, hence position 34, 34. Because
            // the place comes from the id and not from a running count, gaps in the bag stay
            // visible.
            const int column = (stack.id - 1) % kColumns, row = (stack.id - 1) / kColumns;
            auto& cell =
                node("layerBag")
                    .add<ItemSlot>(
                        ctx, ItemDetailParams{stack.itemId, stack.count, ItemPosition::bag, 1, stack.id},
                        ItemSlot::Actions{});
            cell.id = "cell" + std::to_string(stack.id);
            cell.setPosition({column * double(kPitch), row * double(kPitch)});  // rows run down the page
            ++shown;
        }
        label("lblEmpty").setVisible(shown == 0);
        label("lblCoins").setText(sptools::FormatNumber(player().purse.getCoins()));
    }
};

/// The skills of the page in use, with their levels.
class SkillPage final : public ManagerPage {
public:
    static constexpr int kSlots = 6;

    explicit SkillPage(Context& ctx) : ManagerPage(ctx, "page_skill.tui") {
        const Skills& skills = player().skills;
        // Names and levels are both looked up with this page, so a level always belongs to the
        // skill beside it.
        const int page = skills.getSkillPage();
        for (int slot = 1; slot <= kSlots; ++slot) {
            TuiNode& row = node("layerSkill", slot);
            const std::string id(player().career.row().skill(page, slot));
            const SkillRow* skill = tables().skillData.find(id);
            row.setVisible(skill != nullptr);
            if (!skill) continue;
            addIcon(row.node("layerIcon"), skill->icon);
            row.label("lblName").setText(text(id + ".name"));
            row.label("lblLevel").setTextParams(skills.getSkillLevelOn(page, slot), skill->max_level);
        }
        label("lblPoints").setTextParams(skills.getSkillPoint());
    }
};

/// Three tabs over one page at a time: the hero's figures, the bag and the skills.
class ManagerDialog final : public DlgScene {
public:
    explicit ManagerDialog(Context& ctx) : DlgScene(ctx, "pop_manager.tui") {
        // Taken before the first showTab(), which moves the captions. Offsets are later added to
        // these stored positions, so repeated switching does not make a caption drift.
        for (const char* tab : kTabs) captionAt_.push_back(node(tab).label("lblCaption").position());
        showTab(1);
        for (int n = 1; const char* tab : kTabs) {
            // The number is captured by value; a reference would refer to a loop variable that is
            // gone by the time of the tap.
            onRelease(fmt::format("{}/btnTab", tab), [this, n] { showTab(n); });
            ++n;
        }
        onRelease("btnClose", [this] { hide(Effect::fromTop, 300ms); });
    }

    ~ManagerDialog() override { removePage(); }

private:
    static constexpr std::array kTabs{"layerBtnProperty", "layerBtnInventory", "layerBtnSkill"};
    /// The captions of the tabs behind sit this much lower, on their darker and lower faces.
    static constexpr double kCaptionBehind = 2;

    // Removes the old page, sets the faces of all tabs, then adds the new page. The active tab's
    // button is hidden, so the page on show cannot be chosen again from its own tab.
    void showTab(int n) {
        removePage();
        for (int i = 1; const char* tab : kTabs) {
            // The index moves on here, which is why the caption below is read at i - 2: for the
            // first tab i is already 2, giving element 0.
            const bool active = i++ == n;
            TuiNode& group = node(tab);
            group.node("pnl").setVisible(active);
            group.node("pnlDark").setVisible(!active);
            group.node("btnTab").setVisible(!active);
            // y runs down the screen.
            group.label("lblCaption").setPosition(captionAt_[i - 2] + Point{0, active ? 0 : kCaptionBehind});
        }
        ManagerPage& page = n == 1 ? static_cast<ManagerPage&>(node("layerCenter").add<PropertyPage>(ctx()))
                            : n == 2
                                ? static_cast<ManagerPage&>(node("layerCenter").add<InventoryPage>(ctx()))
                                : static_cast<ManagerPage&>(node("layerCenter").add<SkillPage>(ctx()));
        // Shifts the page by half its size to centre it on the layer's origin: a page of 300 by
        // 200 goes to -150, -100.
        page.setPosition({-page.tui().tui_content_width * 0.5, -page.tui().tui_content_height * 0.5});
        page_ = page;
        currentLayer_ = n;
    }

    void removePage() {
        // Empty before the first page is shown, so the call from the constructor does nothing.
        // uninit() runs while the page is still in place.
        if (ManagerPage* page = page_.get()) {
            page->uninit();
            page->removeSelf();
        }
    }

    std::vector<Point> captionAt_;
    Ref<ManagerPage> page_;
    int currentLayer_ = 0;
};

}  // namespace

void define_pop_herodetail(Context& ctx) {
    defineScreen<HeroDetailDialog>(ctx, "pop_herodetail");
}

void define_pop_manager(Context& ctx) {
    defineScreen<ManagerDialog>(ctx, "pop_manager");
}

}  // namespace bw
