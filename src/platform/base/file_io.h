/// Whole files in and out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace bw {

namespace fs = std::filesystem;

/// Whether a write waits until the disk has it. Unsynced, it survives the process but maybe not a power cut.
enum class Sync { no, yes };

/// Nothing for what is missing, unreadable or no ordinary file.
std::optional<std::string> readFile(const fs::path& file);

/// Writes under a temporary name and renames, so the file is at every moment whole, old or new. Makes the
/// folders on the way. The result is empty on success.
[[nodiscard]] std::error_code writeFile(const fs::path& file, std::string_view bytes, Sync sync = Sync::no);

[[nodiscard]] std::error_code appendFile(const fs::path& file, std::string_view bytes);

/// Puts `from` in the place of `to` in one step, as a rename does, and removes what was there. Unlike a
/// rename over a file, it does not make the disk write `from` at once, which some file systems do and which
/// costs about a millisecond: for what is written unsynced. The result is empty on success.
[[nodiscard]] std::error_code replaceFile(const fs::path& from, const fs::path& to);

/// Renames a file that must be neither used nor lost: to NAME.bad, or NAME.bad2 and so on.
[[nodiscard]] std::error_code moveAside(const fs::path& file);

/// False when there was nothing to remove, or it would not go.
bool removeFile(const fs::path& file);

bool isFile(const fs::path& file);

}  // namespace bw
