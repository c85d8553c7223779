#include "common/core/mgr_slotmanager.h"
#include "state/define_screen.h"
#include "state/dresser.h"
#include "state/params/battle_params.h"
#include "town/screens.h"
#include "widgets/spr_player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace bw {
namespace {

constexpr char kTitle[] = "scn_mainmenu";

/// Every button goes dead once the screen starts to leave, so no second touch sends it elsewhere.
template <class Base>
class Leaving : public Base {
public:
    using Base::Base;

protected:
    void leaveFor(const std::string& scene, Millis fade) {
        this->startLeaving();
        this->gotoScene(scene, fade);
    }
};

/// Who made the game. The hero cheers, then walks on while the names roll up.
class CreditsScene final : public Leaving<GameScene> {
public:
    explicit CreditsScene(Context& ctx) : Leaving(ctx, "scn_i.tui") {
        ctx.mgr_audio.stopMusic();
        SprPlayer& hero = node("layerSprite").add<SprPlayer>(ctx);
        hero_ = hero;
        hero_->setPosition({-110, -50});
        hero_->setScale(2);
        player().equipment.updatePlayer(hero);
        hero_->onFrameChanged = [this](const std::string& animation, int step) {
            if (animation == "victory" && kJumps.contains(step)) audio("jump");
        };
        hero_->play("victory", 1, whileHere([this] { roll(); }));

        // The names come out from behind the floor and go under the top bar, and show nowhere else.
        Group& names = node("layerText").add<Group>();
        names.id = "rolling";
        text_ = &loadLayout(names, "obj_creadit.tui");
        // Its origin is its bottom left corner and y runs down, so its top starts on the screen's bottom
        // edge.
        text_->setPosition({-text_->tui_content_width / 2, text_->tui_content_height});
        const Rect between{0, node("layerTop").contentBounds().bottom(), ctx.platform.stage.size().width,
                           node("layerFloor").contentBounds().top -
                               node("layerTop").contentBounds().bottom()};
        const Point from = names.contentToLocal({between.left, between.top});
        const Point to = names.contentToLocal({between.right(), between.bottom()});
        names.clip = {Rect{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                           std::abs(to.y - from.y)}};

        onRelease("btnBack", [this] { leaveFor(kTitle, 300ms); });
        onRelease("btnWeb", [this] { this->ctx().platform.system.openUrl(this->ctx().cfg.websiteurl); });
        onRelease("btnEmail",
                  [this] { this->ctx().platform.system.openUrl("mailto:" + this->ctx().cfg.supportemail); });
    }

    ~CreditsScene() override {
        if (SprPlayer* hero = hero_.get()) hero->removeSprite();
    }

private:
    static inline const std::set<int> kJumps{2, 6, 8, 11, 14};
    static constexpr Millis kRoll = 10000ms;
    static constexpr double kRollEnd = 0.2;  ///< Where its bottom stops, in screen heights above the bottom.

    /// Up until the last lines rest above the floor, once.
    void roll() {
        hero_->play("walk");
        audio("credits");
        const double screen = ctx().platform.stage.size().height;
        animate(*text_, {{.time = kRoll, .y = -kRollEnd * screen}});
    }

    Ref<SprPlayer> hero_;
    TuiNode* text_ = nullptr;  ///< Part of this screen's own layout.
};

/// Chooses the language of every text, then starts again from the title.
class LanguageScene final : public Leaving<GameScene> {
public:
    explicit LanguageScene(Context& ctx) : Leaving(ctx, "scn_lang.tui") {
        onRelease("btnCn", [this] { speak("zh"); });
        onRelease("btnEn", [this] { speak("en"); });
        onRelease("btnBack", [this] { leaveFor(kTitle, 300ms); });
    }

private:
    void speak(const std::string& language) {
        ctx().mgr_settings.set("lang", language);
        ctx().mgr_lang.init();
        leaveFor(kTitle, 300ms);
    }
};

/// Three saves side by side. Each slot keeps, in a file of its own, the careers of its two heroes (-1 for
/// none) and its level. An empty slot takes the hero of the game when chosen; a full one goes to battle.
class SlotScene final : public Leaving<GameScene> {
public:
    static constexpr int kSlots = 3;

    explicit SlotScene(Context& ctx) : Leaving(ctx, "scn_slot.tui") {
        for (int n = 1; n <= kSlots; ++n) {
            slots_.push_back(ctx.mgr_slotmanager.newSlot());
            slots_.back().load(n);
        }
        redraw();
        onRelease("layerSlot#/btnSlot", [this](int n) { choose(n); });
        onRelease("layerSlot#/btnDel", [this](int n) { askToDelete(n); });
        onRelease("btnBack", [this] { leaveFor(kTitle, 300ms); });
    }

    ~SlotScene() override { removeFigures(); }

private:
    SaveSlot& slot(int n) { return slots_.at(n - 1); }

    int character(int n, int which) {
        const auto value = slot(n).get(fmt::format("c{}", which));
        return value ? static_cast<int>(value->number().value_or(-1)) : -1;
    }

    bool isEmpty(int n) { return character(n, 1) == -1 && character(n, 2) == -1; }

    void redraw() {
        removeFigures();
        for (int n = 1; n <= kSlots; ++n) {
            TuiNode& layer = node("layerSlot", n);
            const bool empty = isEmpty(n);
            layer.node("lblNew").setVisible(empty);
            layer.node("btnDel").setVisible(!empty);
            layer.node("layerPlayer").setVisible(!empty);
            if (empty) continue;
            std::vector<std::string> careers;
            for (int which = 1; which <= 2; ++which) {
                const CareerRow* row = tables().characterData.find(character(n, which));
                if (!row) continue;
                SprPlayer& figure = layer.node("layerPlayer").add<SprPlayer>(ctx());
                figure.setPosition({which == 1 ? -15.0 : 15.0, 10});
                figure.setScale(1.25);
                dress(figure, n, which, *row);
                figure.play("stand");
                figures_.emplace_back(figure);
                careers.push_back(text("career." + row->career + ".name"));
            }
            layer.label("lblLevel").setTextParams(slot(n).getInt("level"));
            layer.label("lblCareer").setText(fmt::format("{}", fmt::join(careers, " · ")));
        }
    }

    /// The slot keeps what its heroes wear, so that each is drawn as it was when it was stored.
    void dress(SprPlayer& figure, int n, int which, const CareerRow& row) {
        const auto worn = [&](std::string_view part) {
            return static_cast<int>(slot(n).getInt(fmt::format("c{}_{}", which, part)));
        };
        const Look look{.models = {.body = row.model_body,
                                   .hair = row.model_hair,
                                   .beard = row.model_beard,
                                   .face_style = row.model_face_style,
                                   .face = row.model_face,
                                   .cloth = worn("cloth"),
                                   .pants = worn("pants"),
                                   .hat = worn("hat"),
                                   .cape = worn("cape"),
                                   .weapon = worn("weapon"),
                                   .offhand = worn("offhand")},
                        .sexual = row.sex};
        updatePlayerSprite(figure, look, tables());
    }

    /// Character 1 of slot N becomes the game's hero as it stands, in its career and its gear.
    void storeHero(int n) {
        const BodyModel worn = player().equipment.getLook().models;
        SaveSlot& into = slot(n);
        into.set("c1", player().career.getCareerIdx());
        into.set("c2", -1);
        into.set("level", player().level.getLevel());
        for (const auto& [part, model] : {std::pair{"cloth", worn.cloth},
                                          {"pants", worn.pants},
                                          {"hat", worn.hat},
                                          {"cape", worn.cape},
                                          {"weapon", worn.weapon},
                                          {"offhand", worn.offhand}})
            into.set(fmt::format("c1_{}", part), model);
        into.save();
    }

    void removeFigures() {
        for (const Ref<SprPlayer>& figure : std::exchange(figures_, {}))
            if (SprPlayer* alive = figure.get()) alive->removeSprite();
    }

    /// An empty slot takes the game's hero, as the one character it has; a full one goes into battle.
    void choose(int n) {
        if (isEmpty(n)) {
            storeHero(n);
            redraw();
            return;
        }
        game().upload([this](const std::string&) { showtip("tip.gamecenter_upload"); });
        leaveFor("scn_game", 300ms);
    }

    /// Only this slot is wiped: the others and the game's own save stay as they are.
    void askToDelete(int n) {
        confirm(text("msg.del_file", n), [this, n] {
            slot(n).clear();
            redraw();
            game().upload([this](const std::string&) { showtip("tip.gamecenter_deleted"); });
        });
    }

    std::vector<SaveSlot> slots_;
    std::vector<Ref<SprPlayer>> figures_;
};

/// The end of a game: load a slot, or go back to the title.
class GameOverDialog final : public DlgScene {
public:
    explicit GameOverDialog(Context& ctx) : DlgScene(ctx, "pop_gameover.tui") {
        onRelease("btnLoad", [this] { leave("scn_slot"); });
        onRelease("btnBack", [this] { leave(kTitle); });
    }

private:
    void leave(const std::string& scene) {
        hide(Effect::fade, 300ms);
        gotoScene(scene, 100ms);
    }
};

}  // namespace

void define_scn_i(Context& ctx) {
    defineScreen<CreditsScene>(ctx, "scn_i");
}

void define_scn_lang(Context& ctx) {
    defineScreen<LanguageScene>(ctx, "scn_lang");
}

void define_scn_slot(Context& ctx) {
    defineScreen<SlotScene>(ctx, "scn_slot");
}

void define_pop_gameover(Context& ctx) {
    defineScreen<GameOverDialog>(ctx, "pop_gameover");
}

}  // namespace bw
