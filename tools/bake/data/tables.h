/// Tables, written one row a line, become the game's JSON. docs/assets.md tells the form.
#pragma once

#include "bake/art/library.h"

namespace bw::bake {

/// `art` has the sprites whose modules the tables name.
std::vector<Job> tableJobs(const fs::path& assets, const std::shared_ptr<const Library>& art);

}  // namespace bw::bake
