/*
 * Reads and writes files whole, as bytes, and lists folders in a fixed order.
 */
#include "bake/files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bw::bake {

std::string readFile(const fs::path& file) {
    const std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    // An empty file sets the failure flag on bytes, not on in, and gives an empty string.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Flushing before the test brings out errors that the buffer would hide until the stream
    // closes.
    if (!(out << bytes).flush()) throw std::runtime_error("cannot write " + file.string());
}

std::vector<fs::path> filesUnder(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const bool wanted = extension.empty() || entry.path().extension() == extension;
        if (wanted && entry.is_regular_file()) files.push_back(entry.path());
    }
    // The iterator's order is unspecified; sorting gives the same list on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace bw::bake
