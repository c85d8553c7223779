/// Hands addresses to the desktop's browser or mail program.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bw {

class UrlOpener {
public:
    /// Does not wait. Says so on standard error when the desktop has no opener.
    void open(std::string url);

    /// Collects the openers that have ended.
    void reap();

private:
    std::vector<pid_t> running_;
};

}  // namespace bw
