/// Whole files in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace bw {

namespace fs = std::filesystem;

/// Whether a write waits until the disk has it. Unsynced, it survives the process but maybe not a power cut.
enum class Sync { no, yes };

/// Whether a link at a file's own name is followed. The folders on the way are followed in any case.
enum class Links { follow, refuse };

/// Nothing for what is missing, unreadable or no ordinary file.
std::optional<std::string> readFile(const fs::path& file, Links links = Links::follow);

/// What one open of a name found, and the file read through it: what it tells and what it holds are of the
/// one same file, whatever comes to stand at the name meanwhile.
struct FileRead {
    /// The whole file. Nothing unless it is an ordinary one within the bound.
    std::optional<std::string> bytes;
    /// Why there are no bytes: `std::errc::file_too_large` beyond the bound, `is_a_directory` for a folder,
    /// `invalid_argument` for another thing that is no ordinary file, or what the open or a read told.
    std::error_code error;
    std::uintmax_t size = 0;   ///< As the file told it, in bytes.
    std::uintmax_t links = 0;  ///< Its names: this one and its hard links elsewhere.

    bool tooLarge() const { return error == std::errc::file_too_large; }
};

/// Reads a file only when it is an ordinary one of at most `maxBytes`: a larger one, a sparse file of many
/// gigabytes say, is never read at all.
FileRead readFileWithin(const fs::path& file, std::uintmax_t maxBytes, Links links = Links::follow);

/// Writes under a temporary name and renames, so the file is at every moment whole, old or new. Makes the
/// folders on the way. The result is empty on success.
[[nodiscard]] std::error_code writeFile(const fs::path& file, std::string_view bytes, Sync sync = Sync::no);

/// A file made anew, for a draft: what stands at its name is taken away first (a link itself, never what it
/// points at; a folder stays, and the write fails), and the file is then created where nothing is, so that
/// nothing planted there can receive the bytes. Makes the folders on the way.
[[nodiscard]] std::error_code createFile(const fs::path& file, std::string_view bytes, Sync sync = Sync::no);

/// Adds to a file, or makes it. A link at its name is not followed
/// (`std::errc::too_many_symbolic_link_levels`), and a pipe does not hold it up.
[[nodiscard]] std::error_code appendFile(const fs::path& file, std::string_view bytes);

/// Puts `from` in the place of `to` in one step, as a rename does, and removes what was there. Unlike a
/// rename over a file, it does not make the disk write `from` at once, which some file systems do and which
/// costs about a millisecond: for what is written unsynced. The result is empty on success.
[[nodiscard]] std::error_code replaceFile(const fs::path& from, const fs::path& to);

/// Makes the names in a folder reach the disk, as a sync does a file's bytes: a new or renamed file's name is
/// not kept through a power cut before. The result is empty on success.
[[nodiscard]] std::error_code syncFolder(const fs::path& folder);

/// Renames what must be neither used nor lost: to NAME.bad, or NAME.bad2 and so on, never over another. A
/// link is renamed itself, and a folder whole. Nothing at that name is no error.
[[nodiscard]] std::error_code moveAside(const fs::path& file);

/// False when there was nothing to remove, or it would not go. A link goes itself.
bool removeFile(const fs::path& file);

/// An ordinary file there, or at the end of the links there.
bool isFile(const fs::path& file);

/// What stands at a name; a link there is not followed.
enum class Entry { none, file, folder, link, pipe, device, socket };
Entry entryAt(const fs::path& path);

/// "a folder", "a link" and so on, for a message.
std::string_view describe(Entry entry);

}  // namespace bw
