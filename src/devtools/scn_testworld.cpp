/*
 * Builds a screen around a live GameEngine and fills the map with things to try. The constructor
 * starts the loading, and furnishing waits for the engine's Loaded event, because everything is
 * placed relative to the hero. From then on the buttons become orders to one character, all going
 * through a single guard that drops them while there is none.
 */
#include "battle/spare/effects.h"
#include "battle/spare/obj_float.h"
#include "battle/spare/obj_simpad.h"
#include "battle/world/obj_player.h"
#include "devtools/screens.h"
#include "platform/display/shapes.h"
#include "state/define_screen.h"

namespace bw {
namespace {

constexpr const char* kMap = "meadow";
constexpr Color kBrass = Color::fromBytes(201, 152, 72), kRivets = Color::fromBytes(74, 46, 30);

/// A field where the developers try the parts that no stage uses: the pad-driven character, steps that
/// carry it, a floating platform, smoke and drifting crosses. The hero stands aside.
class TestWorldScene final : public GameScene {
public:
    explicit TestWorldScene(Context& context) : GameScene(context, "scn_testworld.tui") {
        TuiNode& layer = node("layerGame");
        ge_ = &layer.add<GameEngine>(context, layer);
        // The listener is in place before loadMap is called, so the event is caught even if it is
        // sent during that call.
        ge_->init([this](const BattleEvent& event) {
            if (std::holds_alternative<event::Loaded>(event)) furnish();
        });
        ge_->loadMap(kMap);

        onRelease("btnLeft", [this] { drive([](SimPad& pad) { pad.walk(-1); }); });
        onRelease("btnRight", [this] { drive([](SimPad& pad) { pad.walk(1); }); });
        onRelease("btnStand", [this] { drive([](SimPad& pad) { pad.stand(); }); });
        onRelease("btnJump", [this] { drive([](SimPad& pad) { pad.jump(); }); });
        onRelease("btnSmoke",
                  [this] { drive([this](SimPad& pad) { smoke_.newEmitter(pad.localToContent()); }); });
    }

    SimPad* pad() const { return pad_.get(); }

private:
    void onTUIEvent(const TuiEvent& event) override {
        if (event.phase == TouchPhase::began && event.node.id == "btnBack")
            ctx().platform.scenes.gotoScene("scn_testhall", {SceneEffect::slideRight, 300ms});
    }

    // An order is dropped while pad_ refers to nothing, as it does until furnish has run. The
    // buttons can therefore be wired before the map has loaded.
    void drive(const std::function<void(SimPad&)>& order) {
        if (pad_) order(*pad_);
    }

    void furnish() {
        Player& hero = *ge_->player();
        hero.pause();
        // With the hero at x = 100 this is 136: the lower ledge then spans 116 to 168, and the
        // upper one 186 to 238 with its top 44 higher, as y grows downward.
        const double from = hero.x + 36;
        ledge({from - 20, -46, 52, 8});
        ledge({from + 50, -90, 52, 8});
        FloatStep& floating = ge_->groundLayer.add<FloatStep>(*ge_, FloatTrack{.horizontal = true,
                                                                               .speed = 0.5,
                                                                               .at = {from + 60, -134},
                                                                               .size = {44, 8},
                                                                               .range = {110, 0}});
        dress(floating, floating.size);
        SimPad& pad = ge_->fighterLayer.add<SimPad>(*ge_);
        pad.setPosition({from, -1});
        pad_ = pad;
        Node& fog = dust_.newEmitter("1", {});
        ge_->effectLayer.insert(fog);
        fog.setPosition({from + 76, -96});
    }

    void ledge(Rect area) {
        Step& step = ge_->groundLayer.add<Step>();
        step.size = {area.width, area.height};
        // The position is the middle of the area: {116, -46, 52, 8} gives (142, -42). The plate is
        // drawn around that origin, half its size to each side, and so covers the area exactly.
        step.setPosition(area.centre());
        step.body =
            ge_->physics.addBody(step, {.type = BodyType::fixed, .size = step.size, .isSensor = true});
        ge_->steps.emplace_back(step);
        dress(step, step.size);
    }

    /// A brass bar with dark rivets at its ends.
    static void dress(Group& bar, Size size) {
        Rectangle& plate =
            bar.add<Rectangle>(Rect{-size.width / 2, -size.height / 2, size.width, size.height}, kBrass);
        plate.cornerRadius = 2;
        plate.stroke = kRivets;
        plate.strokeWidth = 1;
        // Measured from the bar's middle: at a width of 52 the rivets cover -23 to -21 and 21 to
        // 23, inside a plate from -26 to 26.
        for (const double side : {-1.0, 1.0})
            bar.add<Rectangle>(Rect{side * (size.width / 2 - 4) - 1, -1, 2, 2}, kRivets);
    }

    GameEngine* ge_ = nullptr;
    Ref<SimPad> pad_;
    // Both effects are built after the base class, whose context they take, and before the
    // constructor's body wires the buttons.
    SmokeEffect smoke_{ctx()};
    CrossDust dust_{ctx()};
};

}  // namespace

void define_scn_testworld(Context& ctx) {
    defineScreen<TestWorldScene>(ctx, "scn_testworld");
}

}  // namespace bw
