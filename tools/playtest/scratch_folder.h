/// A temporary data folder, removed with everything in it afterwards.
#pragma once

#include "app/app.h"

namespace bw::playtest {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

    /// The same options for a new installation here.
    AppOptions asDataFolder(AppOptions options) const;

private:
    fs::path path_;
};

}  // namespace bw::playtest
