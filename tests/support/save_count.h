/// Counts the writes of a test's save file.
#pragma once

#include "common/core/mgr_settings.h"
#include "support/temp_dir.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace bw::test {

inline int savesDuring(const TempDir& dir, const std::function<void()>& change) {
    const int watch = inotify_init1(IN_NONBLOCK);
    // Both ends of each rename, since equal events in a row would be told as one.
    inotify_add_watch(watch, (dir / "data/documents").c_str(), IN_MOVE);
    change();
    int saves = 0;
    alignas(inotify_event) char events[1 << 16];
    for (ssize_t at = 0, size = read(watch, events, sizeof events); at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        // A save that swaps its draft in moves the old file out under that name as well.
        if ((event->mask & IN_MOVED_TO) && event->name == MgrSettings::kFileName) ++saves;
        at += static_cast<ssize_t>(sizeof *event + event->len);
    }
    close(watch);
    return saves;
}

}  // namespace bw::test
