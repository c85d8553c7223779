/*
 * Runs popups by name through a life of ordered phases: loaded, opening, open, closing, closed,
 * removed. show() has loadScene() make the popup and enter() start its effect; hide() starts the
 * opposite effect, whose end leads to finishHiding() and remove(). Handlers called on the way may
 * show or unload popups themselves, so the code holds an entry by shared pointer and looks at its
 * popup and phase again after telling anyone.
 */
#include "common/ui/mgr_popup.h"

#include "common/core/core.h"
#include "common/ui/backdrop.h"

#include <fmt/core.h>

#include <algorithm>

namespace bw {
namespace {

constexpr Millis kNoEffectTime = 50ms;
constexpr double kHardlySeen = 0.01;

/// Moves the view and fades the backdrop, from the effect's values or to them.
template <class Options>
void runEffect(Platform& platform, Popup& popup, Scope& scope, const Options& options,
               std::function<void()> onEnd) {
    // An effect still under way would otherwise go on changing the same nodes as the new one.
    scope.clear();
    constexpr bool kShows = std::is_same_v<Options, ShowOptions>;
    // Without an effect options.time is ignored, and onEnd comes 50 ms later through the loop. It
    // must not run within this call: hide() sends exitScene after this returns, and didExitScene
    // has to follow that.
    if (options.effect == Effect::none) {
        scope += platform.loop.after(kNoEffectTime, std::move(onEnd));
        return;
    }
    const auto start = [&](Node& node, Tween values) {
        values.time = options.time;
        values.transition = options.transition;
        scope += kShows ? platform.tweens.from(node, values) : platform.tweens.to(node, values);
    };
    const EffectEnds ends = effectEnds(options.effect, platform.stage.size());
    Tween view = kShows ? ends.from : ends.to;
    // Two tweens start but only the view's carries onEnd, so it runs once.
    view.onComplete = std::move(onEnd);
    start(popup.bg, {.alpha = kHardlySeen});
    start(popup.view, std::move(view));
}

}  // namespace

void MgrPopup::define(std::string name, Factory factory) {
    // A second definition under the same name replaces the first.
    factories_[std::move(name)] = std::move(factory);
}

std::vector<std::string> MgrPopup::names() const {
    std::vector<std::string> all;
    for (const auto& entry : factories_) all.push_back(entry.first);
    return all;
}

void MgrPopup::show(const std::string& name, const ShowOptions& options) {
    showing_ = true;
    // The test relies on the order of the phases: closing and all after it are on the way out. The
    // old entry must go first, or loadScene() would hand back the popup that is leaving.
    if (const EntryPtr old = entryOf(name); old && old->phase >= Phase::closing) remove(old);
    if (loadScene(name, options.params)) enter(entryOf(name), options);
    showing_ = false;
    hiding_ = {};  // a close that is still under way bars no other from now on
}

void MgrPopup::showModal(const std::string& name, Effect effect, Millis time, std::any params) {
    show(name, {.isModal = true,
                .bgalpha = kDialogBackdrop,
                .effect = effect,
                .time = time,
                .params = std::move(params)});
}

void MgrPopup::enter(const EntryPtr& entry, const ShowOptions& options) {
    entry->phase = Phase::opening;
    if (options.isModal) {
        addBackdrop(entry->popup->bg, core_.platform.stage.bounds(),
                    options.isHidebg ? kHardlySeen : options.bgalpha);
    }
    tell(*entry, [&](Popup& popup) { popup.enterScene(options.params); });
    if (entry->popup) tellScene("overlayBegan", *entry);
    // enterScene or the scene's handler may have unloaded the popup, which leaves nothing to
    // animate.
    if (!entry->popup || entry->phase != Phase::opening) return;

    // An earlier showing may be half way.
    Popup& shown = *entry->popup;
    // The opening effect starts at the effect's values and ends at those the nodes have now, so
    // the resting values must be in place before it starts.
    applyValues(shown.view, {.x = 0, .y = 0, .xScale = 1, .yScale = 1, .rotation = 0, .alpha = 1});
    shown.bg.alpha = 1;
    runEffect(core_.platform, shown, shown.effect_, options, [this, entry, params = options.params] {
        entry->phase = Phase::open;
        core_.mgr_audio.playSound("swing");
        tell(*entry, [&](Popup& popup) { popup.didEnterScene(params); });
    });
}

void MgrPopup::hide(Popup& popup, const HideOptions& options) {
    if (operateStatus() != PopupStatus::idle) return core_.log.error("mgr_popup is busy.");
    const EntryPtr entry = entryOf(popup.sceneName());
    // Ignored without a log entry when the name now belongs to a newer popup, or when this one is
    // already closing.
    if (!entry || entry->popup.get() != &popup || entry->phase >= Phase::closing) return;

    hiding_ = popup;
    entry->phase = Phase::closing;
    core_.mgr_audio.playSound("swing");
    popup.startLeaving();
    runEffect(core_.platform, popup, popup.effect_, options,
              [this, entry, params = options.params] { finishHiding(entry, params); });
    tell(*entry, &Popup::exitScene);
}

// hiding_ is emptied before didExitScene, so that handler may close another popup. It may also
// show the same name again: show() then removes this entry, and the remove() at the end finds
// nothing left to do.
void MgrPopup::finishHiding(const EntryPtr& entry, const std::any& params) {
    entry->phase = Phase::closed;
    hiding_ = {};
    tell(*entry, &Popup::didExitScene);
    tellScene("overlayEnded", *entry, params);
    remove(entry);
}

Popup* MgrPopup::loadScene(const std::string& name, const std::any& params) {
    core_.log.debug("mgr_popup load " + name);
    if (const EntryPtr loaded = entryOf(name)) return loaded->popup.get();

    const auto entry = std::make_shared<Entry>(Entry{name, core_.platform.stage.overlays().add<Group>()});
    entry->frame->id = name;
    // Listed before the factory runs, so a constructor that asks for its own name gets null
    // instead of building itself without end.
    entries_.push_back(entry);
    try {
        if (!isDefined(name)) throw std::invalid_argument("no such popup");
        std::unique_ptr<Popup> made = factories_.at(name)(params);
        made->sceneName_ = name;
        // Its constructor may have unloaded it.
        if (entry->frame) entry->popup = entry->frame->add(std::move(made));
    } catch (const std::exception& error) {
        core_.log.error(
            fmt::format("Failed to load scene '{}' - Please check if the file exists and it is correct.",
                        name),
            error.what());
        // No popup is attached yet, so destroyScene is not sent; the frame and the entry go, and
        // the caller gets null.
        remove(entry);
    }
    return entry->popup.get();
}

void MgrPopup::unloadScene(const std::string& name) {
    core_.log.debug("mgr_popup unloadScene " + name);
    if (const EntryPtr entry = entryOf(name); entry && entry->phase < Phase::closing) remove(entry);
}

// May be called twice for one entry: the phase changes before destroyScene is sent, so the popup
// hears it once. Pass a pointer of your own, not a reference into entries_, which the erase below
// shifts.
void MgrPopup::remove(const EntryPtr& entry) {
    if (std::exchange(entry->phase, Phase::removed) != Phase::removed) tell(*entry, &Popup::destroyScene);
    if (entry->frame) entry->frame->removeSelf();
    std::erase(entries_, entry);
}

bool MgrPopup::isSceneLoaded(std::string_view name) const {
    return entryOf(name) != nullptr;
}

Popup* MgrPopup::find(std::string_view name) const {
    const EntryPtr entry = entryOf(name);
    return entry ? entry->popup.get() : nullptr;
}

std::vector<std::string> MgrPopup::openNames() const {
    std::vector<std::string> open;
    for (const EntryPtr& entry : entries_) {
        if (entry->popup && entry->phase > Phase::loaded && entry->phase < Phase::closed)
            open.push_back(entry->name);
    }
    return open;
}

bool MgrPopup::isAnimating() const {
    return std::ranges::any_of(entries_, [](const EntryPtr& entry) {
        return entry->popup && (entry->phase == Phase::opening || entry->phase == Phase::closing);
    });
}

PopupStatus MgrPopup::operateStatus() const {
    // Showing wins over hiding while a show() runs during another popup's close.
    return showing_ ? PopupStatus::showing : hiding_ ? PopupStatus::hiding : PopupStatus::idle;
}

MgrPopup::EntryPtr MgrPopup::entryOf(std::string_view name) const {
    const auto found = std::ranges::find_if(
        entries_, [&](const EntryPtr& entry) { return entry->frame && entry->name == name; });
    return found == entries_.end() ? nullptr : *found;
}

// Each is an event of its own, so that a handler that throws leaves no popup half open.

void MgrPopup::tell(const Entry& entry, const std::function<void(Popup&)>& event) {
    // The event is captured by reference here and in tellScene(), so both rely on dispatch running
    // it before it returns.
    if (entry.popup) core_.platform.loop.dispatch([&] { event(*entry.popup); });
}

void MgrPopup::tellScene(std::string event, const Entry& entry, std::any params) {
    const SceneEvent news{std::move(event), entry.name, std::move(params)};
    core_.platform.loop.dispatch([&] { core_.platform.scenes.send(news); });
}

}  // namespace bw
