/// Carries the save to and from the maker's server, through the save store's temporary copy. That file is
/// written just before a download calls back and read as an upload is asked for, so a flow that uses it
/// within one event never meets another.
#pragma once

#include "platform/base/handle.h"

#include <functional>
#include <string>

namespace bw {

struct Core;
struct HttpResponse;

class CloudCopy {
public:
    explicit CloudCopy(Core& core) : core_(core) {}

    /// Off until the player has logged in, so that a save is never sent before the stored one was seen.
    bool Upload_Allowed = false;

    /// Sends the temporary copy. False, and nothing is sent, without the permission or with an empty id.
    /// `onDone` gets the server's answer, and is not called after a network error.
    bool uploadSettings(const std::string& appId, const std::string& playerId,
                        std::function<void(const std::string& response)> onDone = {});

    /// Fetches the server's copy as the temporary copy, and tells `onDone` whether there is one. False, and
    /// nothing is asked, with an empty id. A failure shows an alert in place of calling `onDone`.
    bool downloadSettings(Scope& owner, const std::string& appId, const std::string& playerId,
                          std::function<void(bool stored)> onDone = {});

private:
    /// Gives what went wrong, or the empty text.
    std::string store(const HttpResponse& response);

    Core& core_;
    Scope uploads_;
    Handle alert_;
};

}  // namespace bw
