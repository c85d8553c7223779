// The battle's head-up display: the buttons and what they do, the cool-downs, the menu and the buff bar.
#include "battle/screens/battle_scene.h"

#include "battle/world/obj_buff.h"
#include "battle/world/obj_player.h"
#include "common/core/sptools.h"
#include "widgets/skill_bar.h"

namespace bw {
namespace {

constexpr int kItemButton = 0;
constexpr double kCooldownAlpha = 0.7, kCooldownFps = 33;
constexpr Point kCooldownPlace{0, -3};
constexpr double kRecordBelowPanel = 110;
constexpr Millis kMenuFade = 300ms, kItemFade = 600ms;
constexpr double kItemGrowth = 3;
constexpr double kLabelRise = 4;

TuiNode& cooldownButton(const LayoutOwner& owner, int button) {
    return button == kItemButton ? owner.button("btnItem") : owner.button("btnSkillButton", button);
}

}  // namespace

// Has to run before anything uses a cooldown, because it fills cooldowns_, which startCooldown and
// isCooling dereference unchecked.
void BattleScene::buildHud() {
    heroPanel_.emplace(ctx(), node("layerLT"));
    ctx().mgr_game.toasts.keepClearOf(node("layerStage"));
    ctx().mgr_game.toasts.keepCentreFreeWhile(tui());
    buffRows_.emplace(ctx(), node("layerBuff"));
    node("sprBossComing").alpha = 0;

    const SpriteDataPtr cd = ctx().asprite.newSpriteData("dat/sprite_cd.jsn");
    // Runs to the count inclusive: index 0 is the item button and 1 upwards are the skills, so
    // cooldowns_ needs one slot more than there are skill buttons.
    for (int number = 0; number <= cst::SKILL_BUTTONS_COUNT; ++number) {
        AnimatedSprite& sprite =
            cooldownButton(*this, number).node("layerCD").add(ctx().asprite.newSprite(cd));
        sprite.alpha = kCooldownAlpha;
        sprite.fps = kCooldownFps;
        sprite.setAnimation("cooldown");
        sprite.setPosition(kCooldownPlace);
        cooldowns_[static_cast<std::size_t>(number)] = &sprite;
    }

    node("layerMenu").setVisible(false);
    button("btnRecordStart").setVisible(sptools::isiOS(ctx().platform.device));
    button("btnRecordStop").setVisible(false);
    // Remembered while the menu is folded, so that showMenu can bring the record buttons back to
    // this height.
    recordRestY_ = button("btnRecordStart").orgY;
}

// Wraps an action so that the state of the battle is tested at each release, not when the button
// is wired. The tour hears of the press before the action runs, and not at all when the press is
// refused. The path is copied into a string because a view might not outlive this call.
void BattleScene::onButton(std::string_view path, std::function<void()> action) {
    onRelease(path, [this, id = std::string(path), action = std::move(action)] {
        if (!acceptsButtons()) return;
        tourPass(id, &ge_);
        action();
    });
}

bool BattleScene::acceptsButtons() const {
    // The player is tested before hero() is called, and the && keeps that order.
    return isLoaded_ && !isGameOver_ && !bossKilled_ && ge_.player() && !hero().isDead();
}

void BattleScene::wireButtons() {
    // Makes an action for later: the popup's name moves into the closure, and nothing opens until
    // the button is released.
    const auto pausing = [this](std::string popup, Effect effect, Millis time = 300ms) {
        return [this, popup = std::move(popup), effect, time] { openOver(popup, effect, time); };
    };
    onButton("btnPause", pausing("pop_paused", Effect::fade));
    onButton("btnMenu", [this] { toggleMenu(); });
    onButton("btnRecordStart", [this] {
        button("btnRecordStart").setVisible(false);
        button("btnRecordStop").setVisible(true);
        ctx().mgr_plugin.recordStart();
    });
    onButton("btnRecordStop", [this] {
        button("btnRecordStart").setVisible(true);
        button("btnRecordStop").setVisible(false);
        ctx().mgr_plugin.recordStop();
        openOver("pop_paused", Effect::fade, 300ms);
    });
    // A choice from the menu folds it, so that it is not still open over the fight when the dialog closes.
    const auto fromMenu = [this](std::string popup, Effect effect) {
        return [this, popup = std::move(popup), effect] {
            showMenu(false);
            openOver(popup, effect, 300ms);
        };
    };
    onButton("btnShop", fromMenu("pop_shop", Effect::fromBottom));
    onButton("btnSettings", fromMenu("pop_settings", Effect::fromTop));
    // Opens no dialog that would pause the fight, so it pauses the engine and sets the popup hold
    // itself before the scene fades.
    onButton("btnHome", [this] {
        ge_.pauseForPopup();
        heldForPopups_ = true;
        gotoScene("scn_hall", 300ms);
    });
    onButton("btnProperties", fromMenu("pop_properties", Effect::fromTop));
    onButton("btnHead", pausing("pop_properties", Effect::fromTop));
    onButton("btnSkill", fromMenu("pop_skill", Effect::fromTop));
    onButton("btnSelectItem", pausing("pop_select_baritem", Effect::fade, 200ms));
    onButton("btnItem", [this] { useItem(); });
    for (int number = 1; number <= cst::SKILL_BUTTONS_COUNT; ++number)
        onButton("btnSkillButton" + std::to_string(number), [this, number] { castSkill(number); });
}

void BattleScene::enterFrame() {
    syncPopupPause();
    // The exchange takes the flag down in the same step, so however many changes came since the
    // last frame, the bars and purse are redrawn once.
    if (!std::exchange(hudDirty_, false) || !heroPanel_) return;
    heroPanel_->showBars();
    heroPanel_->showPurse();
}

void BattleScene::updateHud() {
    // The full refresh below also covers what a marked frame would redraw, so the mark is dropped.
    hudDirty_ = false;
    heroPanel_->refresh();
}

void BattleScene::updateCoin() {
    heroPanel_->showPurse();
}

void BattleScene::updateSkill() {
    showSkillButtons(game(), tui());
    showItemButton(game(), tui());
    // Comes last, so that nothing the two calls above put into the button covers the count.
    label("btnItem/lblCount").toFront();
}

void BattleScene::toggleMenu() {
    audio("swing");
    showMenu(!node("layerMenu").isVisible);
}

void BattleScene::showMenu(bool open) {
    TuiNode& menu = node("layerMenu");
    // Folding an already folded menu ends here, which lets fromMenu call this without asking
    // first. During a fold isVisible stays true until the fade has finished.
    if (menu.isVisible == open) return;
    TuiButton& start = button("btnRecordStart");
    TuiButton& stop = button("btnRecordStop");
    // A fold can begin while the menu is still fading in; without this, two animations would drive
    // the same alpha.
    menuFade_.cancel();
    double restY = 0;
    if (!open) {
        menuFade_ = animate(menu, {{.time = kMenuFade, .alpha = 0}}, [&menu] { menu.setVisible(false); });
        restY = recordRestY_;
    } else {
        menu.setVisible(true);
        menu.alpha = 0;
        menuFade_ = tween(menu, {.time = kMenuFade, .alpha = 1});
        restY = recordRestY_ + kRecordBelowPanel;
    }
    // Both buttons move although at most one is shown, so that starting or stopping a recording
    // swaps them in place. With the menu open they rest 110 lower.
    for (TuiButton* record : {&start, &stop}) record->moveTo({record->x, restY});
}

// The item and the skills

void BattleScene::useItem() {
    if (isCooling(kItemButton)) return showtip2("tip.item_cooling");
    Bag& bag = player().bag;
    const auto itemId = bag.getItemButton();
    const ItemRow* item = itemId ? items().findRow(*itemId) : nullptr;
    // An empty button and an id without a row in the table are treated alike: the player is asked
    // to choose an item.
    if (!item) return openOver("pop_select_baritem", Effect::fade, 200ms);

    Stats& stats = player().stats;
    // Only a synergist is refused while its buff runs; potions and food may be taken at any level
    // of health or mana.
    if (item->item_type == ItemKind::synergist && stats.isBuffed(item->buff))
        return showtip("tip.dont_buff_twice");

    // Held to the end of the method, so the changes below fall into one batch.
    const auto together = values().batch();
    startCooldown(kItemButton, cst::ITEM_COOLDOWN);
    bag.removeItemFromBagByItemId(*itemId, 1);

    Image& flying = addIcon(button("btnItem").node("layerIcon"), item->icon);
    // The flying icon is an extra image that grows to three times its size, fades and then removes
    // itself.
    itemFade_ =
        animate(flying, {{.time = kItemFade, .xScale = kItemGrowth, .yScale = kItemGrowth, .alpha = 0}},
                [&flying] { flying.removeSelf(); });
    audio("eat");

    // With param2 at 1, param1 is the amount itself. At 2 it is a percentage of the maximum,
    // rounded down: 15 of 250 is 37.5 and gives 37, while -15 gives -38. Any other value gives 0.
    const auto amountOf = [item](double maximum) {
        if (item->param2 == 1) return item->param1;
        if (item->param2 == 2) return std::floor(item->param1 * 0.01 * maximum);
        return 0.0;
    };
    const Point above{hero().x, hero().y - kLabelRise};
    // Labels fly to the side the hero is facing away from.
    const int away = -hero().direction();
    switch (item->item_type) {
    case ItemKind::hp_potion:
    case ItemKind::food: {
        const double amount = amountOf(stats.getMaxHP());
        // Food and health potions may take health away. The label is then red, and the number
        // brings its own minus, so no sign is put before it.
        const bool hurts = amount < 0;
        ge_.throwLabel(hurts ? LabelColor::red : LabelColor::yellow,
                       (hurts ? "" : "+") + numberText(amount) + "HP", above, away);
        // The clamp limits the health, not the label: at 240 of 250, an amount of 37 shows as
        // +37HP and leaves 250.
        stats.setHP(std::clamp(stats.getHP() + amount, 0.0, stats.getMaxHP()));
        audio("healthup");
        break;
    }
    case ItemKind::mp_potion: {
        const double amount = amountOf(stats.getMaxMP());
        ge_.throwLabel(LabelColor::blue, "+" + numberText(amount) + "MP", above, away);
        stats.setMP(std::clamp(stats.getMP() + amount, 0.0, stats.getMaxMP()));
        audio("healthup");
        break;
    }
    case ItemKind::synergist: hero().addBuff(item->buff, hero()); break;
    default: break;
    }
    if (!item->use_ani.empty()) hero().playAni(item->use_ani);
    // Both are needed: the effect may have changed the stats, and the item count has dropped by
    // one.
    updateHud();
    updateSkill();
}

// Goes through the conditions from the cooldown to the hero's own readiness, each with its own
// tip. Mana and cooldown are charged only after the hero has accepted the cast, so a refused one
// costs nothing.
void BattleScene::castSkill(int number) {
    if (isCooling(number)) return showtip2("tip.skill_cooling");
    Skills& skills = player().skills;
    const SkillRow* skill = tables().skillData.find(skills.getSkillId(skills.getSkillButton(number)));
    // A button that leads to no known skill does nothing, without a tip.
    if (!skill) return;

    Stats& stats = player().stats;
    const double mana = skills.getSkillMana(skill->id);
    if (stats.getMP() < mana) return showtip2("tip.not_enough_mana");
    const WeaponRange range = skill->range;
    // A skill of range any goes with every weapon. Otherwise the range must equal that of the
    // current bullet, and its name becomes part of the tip's key.
    if (range != WeaponRange::any && range != player().equipment.getBullet().range)
        return showtip("tip.need_" + std::string(nameOf(range)) + "_weapon");
    // No tip here, because meetsEquipment has already shown one.
    if (!meetsEquipment(*skill)) return;
    if (!hero().cast(*skill)) return showtip2("tip.skill_not_ready");

    startCooldown(number, skill->cooldown);
    stats.setMP(stats.getMP() - mana);
    heroPanel_->showBars();
}

// Tests the two hands separately, and an empty list asks nothing of that hand. The first hand that
// fails shows a tip naming the accepted styles.
bool BattleScene::meetsEquipment(const SkillRow& skill) {
    const auto refuse = [this](const std::vector<std::string>& styles) {
        showtip("tip.skill_need_equip", styleNames(styles));
        return false;
    };
    const Equipment& equipment = player().equipment;
    if (!skill.hand_equip.empty()) {
        const ItemRow* hand = items().findRow(equipment.getEquipHand());
        // "hand_weapon" in the list accepts whatever the hand holds, but an empty hand still
        // fails. The offhand has no such general entry.
        const bool anyWeapon = std::ranges::count(skill.hand_equip, "hand_weapon") > 0;
        if (!hand || !(anyWeapon || std::ranges::count(skill.hand_equip, hand->style) > 0))
            return refuse(skill.hand_equip);
    }
    if (!skill.offhand_equip.empty()) {
        const ItemRow* offhand = items().findRow(equipment.getEquipOffhand());
        if (!offhand || std::ranges::count(skill.offhand_equip, offhand->style) == 0)
            return refuse(skill.offhand_equip);
    }
    return true;
}

std::string BattleScene::styleNames(const std::vector<std::string>& styles) const {
    std::string names;
    for (const std::string& style : styles) {
        // The slash goes before each name but the first, so two styles read as "A/B" and one
        // stands alone.
        if (!names.empty()) names += "/";
        names += text("itemdesc." + style);
    }
    return names;
}

// The animation is itself the timer: it plays through once, and isCooling asks only whether it is
// still playing. Its timescale is the player's cooldown factor times the given value, so 0.8 and 5
// give 4.
void BattleScene::startCooldown(int number, double value) {
    AnimatedSprite& sprite = *cooldowns_[static_cast<std::size_t>(number)];
    sprite.timescale = player().skills.getCooldown() * value;
    sprite.play(1);
    // pauseCooldowns has no later chance to stop a cooldown that begins during a pause, so it is
    // stopped at once.
    if (ge_.isPaused()) sprite.pause();
}

bool BattleScene::isCooling(int number) const {
    return cooldowns_[static_cast<std::size_t>(number)]->isPlaying();
}

void BattleScene::pauseCooldowns(bool paused) {
    for (AnimatedSprite* sprite : cooldowns_) {
        // The slots have no sprite until buildHud has filled them.
        if (!sprite) continue;
        paused ? sprite->pause() : sprite->resume();
    }
}

void BattleScene::setSkillButtonsEnabled(bool enabled) {
    // Starts at 1, which leaves the item button as it is.
    for (int number = 1; number <= cst::SKILL_BUTTONS_COUNT; ++number)
        button("btnSkillButton", number).setEnabledAni(enabled);
}

// The buff bar

void BattleScene::addBuffLayer(const Buff& buff) {
    // A buff whose row is still live gets no second one. The row looks the buff up by id at each
    // reading, so it follows a renewed buff by itself.
    if (const auto shown = buffShown_.find(buff.id); shown != buffShown_.end() && *shown->second) return;
    // Shared by the map and the row's callback. Once removal sets it to false, the old row reads 0
    // for good, even if the same buff returns, because the new row has a flag of its own.
    auto alive = std::make_shared<bool>(true);
    buffShown_[buff.id] = alive;
    buffRows_->add(buff.id, [this, alive, id = buff.id] {
        // The flag and the player are tested before the hero is asked, and a buff that is gone
        // reads as 0 seconds left.
        const Buff* running = *alive && ge_.player() ? hero().findBuff(id) : nullptr;
        return running ? std::chrono::duration<double>(running->getLeftTime()).count() : 0.0;
    });
}

void BattleScene::removeBuffLayer(const Buff& buff) {
    if (const auto shown = buffShown_.find(buff.id); shown != buffShown_.end()) {
        *shown->second = false;
        // Erasing drops only the map's share; the flag lives on as long as the row's callback
        // holds it.
        buffShown_.erase(shown);
    }
    // Follows the change of the flag, so a time read during this update is already 0 for the
    // removed buff.
    buffRows_->update();
}

}  // namespace bw
