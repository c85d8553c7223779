/// Opens and closes popups by name, and tells the scene below. Popups belong to no scene, so they outlast a
/// change of scene.
#pragma once

#include "common/ui/popup.h"

#include <map>

namespace bw {

struct Core;

struct ShowOptions {
    bool isModal = false;  ///< Over a backdrop that takes every touch.
    double bgalpha = 0.5;
    bool isHidebg = false;  ///< The backdrop can hardly be seen.
    Effect effect = Effect::none;
    Millis time = 400ms;
    Easing transition = easing::inQuart;
    std::any params;
};

struct HideOptions {
    Effect effect = Effect::none;
    Millis time = 400ms;
    Easing transition = easing::linear;
    std::any params;
};

enum class PopupStatus { idle, showing, hiding };

class MgrPopup {
public:
    using Factory = std::function<std::unique_ptr<Popup>(const std::any& params)>;

    /// The backdrop of the game's own dialogs.
    static constexpr double kDialogBackdrop = 0.75;

    explicit MgrPopup(Core& core) : core_(core) {}

    void define(std::string name, Factory factory);
    bool isDefined(std::string_view name) const { return factories_.contains(name); }
    std::vector<std::string> names() const;

    /// A popup that is open is entered again. One that is closing gives way to a new one at once, and the
    /// scene hears of no end. One that cannot be made leaves an entry in the error log and nothing else.
    void show(const std::string& name, const ShowOptions& options = {});

    /// As the game's dialogs open: modal, over `kDialogBackdrop`.
    void showModal(const std::string& name, Effect effect, Millis time, std::any params = {});

    /// Refused, with an entry in the error log, during another close or from within a `show`.
    void hide(Popup& popup, const HideOptions& options = {});

    /// Makes the popup without showing it, unless it is loaded. Empty when it cannot be made.
    Popup* loadScene(const std::string& name, const std::any& params = {});

    /// Removes it at once, and the scene hears nothing. One that is closing is left to finish.
    void unloadScene(const std::string& name);

    bool isSceneLoaded(std::string_view name) const;

    /// Empty when it is not loaded.
    Popup* find(std::string_view name) const;

    /// The popups that are shown and have not finished closing, bottom first.
    std::vector<std::string> openNames() const;
    int popupCount() const { return static_cast<int>(openNames().size()); }

    /// Whether any popup is in the middle of its effect.
    bool isAnimating() const;
    PopupStatus operateStatus() const;

private:
    enum class Phase { loaded, opening, open, closing, closed, removed };

    struct Entry {
        std::string name;
        Ref<Group> frame;  ///< Holds its place on the display, beneath whatever its constructor opens.
        Ref<Popup> popup;
        Phase phase = Phase::loaded;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    EntryPtr entryOf(std::string_view name) const;
    void enter(const EntryPtr& entry, const ShowOptions& options);
    void finishHiding(const EntryPtr& entry, const std::any& params);
    void tell(const Entry& entry, const std::function<void(Popup&)>& event);
    void tellScene(std::string event, const Entry& entry, std::any params = {});
    void remove(const EntryPtr& entry);

    Core& core_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::vector<EntryPtr> entries_;  ///< Bottom first.
    bool showing_ = false;
    Ref<Popup> hiding_;
};

}  // namespace bw
