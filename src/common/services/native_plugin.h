/// Stands in for the game's native plugin on the two phone profiles. It takes the plugin's calls by name and
/// answers with its messages; no ad or analytics service lies behind it, and its game network is the
/// platform's stand-in.
#pragma once

#include "common/core/value.h"
#include "platform/base/signal.h"
#include "platform/display/node.h"

#include <map>

namespace bw {

class Platform;

struct PluginEvent {
    std::string name;     ///< What produced it.
    std::string message;  ///< "HZShow", "HZCompleted", "OnPause" and so on.
};

class NativePlugin {
public:
    using Args = std::vector<Value>;

    enum class Video { completes, fails, closedEarly, neverStarts };

    explicit NativePlugin(Platform& platform);
    ~NativePlugin();

    /// How the videos go from now on.
    Video video = Video::completes;

    /// What the functions that only answer a question say, by their names.
    std::map<std::string, Value, std::less<>> answers;

    /// Every call that it gets.
    Signal<std::string_view, const Args&> called;

    /// Whether the plugin of this system has a function of that name.
    bool has(std::string_view function) const;

    /// Until this has run, its messages go nowhere.
    void init(std::function<void(const PluginEvent&)> callback);

    /// Throws `std::logic_error` for a function that the plugin of this system does not have.
    std::optional<Value> call(std::string_view function, const Args& args = {});
    void send(const std::string& message);

private:
    /// Who plays, on the game network.
    std::string player() const;
    void playVideo();
    void showCover();

    Platform& platform_;
    std::function<void(const PluginEvent&)> callback_;
    std::map<std::string, Value> groupData_;
    Ref<Node> cover_;
    Scope playing_;
};

}  // namespace bw
