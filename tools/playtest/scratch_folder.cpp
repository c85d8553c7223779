/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction.
 */
#include "playtest/scratch_folder.h"

#include <cstdlib>

namespace bw::playtest {

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "brasswarden-XXXXXX";
    // mkdtemp() writes the final name over the X's, so pattern must be a modifiable string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    fs::remove_all(path_, ignored);
}

AppOptions ScratchFolder::asDataFolder(AppOptions options) const {
    options.platform.folders = Folders::under(path_, options.platform.folders.res);
    return options;
}

}  // namespace bw::playtest
