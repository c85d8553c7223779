/// Whole files in and out. Every failure throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bw::bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file);

/// Makes the folders on the way, too.
void writeFile(const fs::path& file, std::string_view bytes);

/// The files at any depth, sorted; with an `extension` (".txt"), only those. A missing folder has none.
std::vector<fs::path> filesUnder(const fs::path& folder, std::string_view extension = {});

}  // namespace bw::bake
