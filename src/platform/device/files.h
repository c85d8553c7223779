/// The folders that a phone gives an app. Nothing is ever written outside them.
#pragma once

#include "platform/base/file_io.h"

namespace bw {

enum class Dir {
    resource,  ///< Read only. Its names begin with "res/".
    documents,
    caches,
    temp,
    root,    ///< Stands in for the phone's own file system: names are absolute paths.
    server,  ///< The built-in server's.
};

/// Where they are on this machine.
struct Folders {
    fs::path res, documents, caches, temp, root, server;

    /// Side by side in one data folder.
    static Folders under(const fs::path& data, const fs::path& res);

    /// In the user's XDG data and cache folders.
    static Folders ofUser(std::string_view appName, const fs::path& res);
};

class Files {
public:
    /// Makes the folders and claims them for this run. Throws `std::runtime_error` when they cannot be
    /// made, or when another copy of the game has them.
    explicit Files(Folders folders);
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    const fs::path& folder(Dir dir) const;

    /// Throws `std::invalid_argument` for a name that `isSafeName` refuses.
    fs::path path(Dir dir, std::string_view name) const;

    /// Whether a name stays inside its folder. Ask first where a name comes from outside.
    static bool isSafeName(Dir dir, std::string_view name);

    /// Tells this installation from others, and stays the same from run to run.
    std::string installationId() const;

private:
    Folders folders_;
    int lock_ = -1;
};

}  // namespace bw
