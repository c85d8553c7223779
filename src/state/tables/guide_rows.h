/// What the game says to the player, by ear and by example: sounds by name, and the tutorial's steps.
#pragma once

#include "state/item_list.h"
#include "state/tables/enum_names.h"

#include <optional>
#include <string>
#include <vector>

namespace bw {

enum class AudioType { sfx, bgm };
constexpr auto namesOf(AudioType) {
    return enumNames("sfx", "bgm");
}

struct AudioRow {
    static constexpr std::string_view kFile = "dat/audio.jsn";
    static constexpr std::string_view kNoun = "sound";

    std::string id;  ///< The name by which it is played.
    AudioType type = AudioType::sfx;
    std::string v1_fn;  ///< Three versions of the file's stem.
    std::string v2_fn;
    std::string v3_fn;
    int loop = 1;  ///< How often an effect plays; 0 until it is stopped.

    /// The latest version that there is.
    const std::string& stem() const { return !v3_fn.empty() ? v3_fn : !v2_fn.empty() ? v2_fn : v1_fn; }
};

struct TourStep {
    static constexpr std::string_view kFile = "dat/tour.jsn";

    int id = 0;
    std::optional<int> rollback;  ///< The step from which its sequence is replayed after a restart.
    std::string scene;            ///< The layout on which it shows, without ".tui".
    Structure scene_params;       ///< For entering that scene.
    ItemList condition;           ///< Over the base properties; must hold for it to show.
    std::vector<std::string> invisible_buttons;
    Structure settings;     ///< Base properties that are set when it shows.
    std::string dialog;     ///< Text keys joined by "|", one a page.
    std::string focus_obj;  ///< The node in the spotlight, when there is no dialogue.
    bool pause_engine = false;
    std::string pass_button;      ///< The id whose release passes it.
    std::string pass_goto_scene;  ///< Where to go then; empty to stay.
};

}  // namespace bw
