#include "platform/base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <utility>

namespace bw {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

class OpenFile {
public:
    OpenFile(const fs::path& file, int flags) : fd_(::open(file.c_str(), flags | O_CLOEXEC, 0666)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }

    /// Some file systems report a full disk only here.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

std::error_code writeInto(const fs::path& file, int flags, std::string_view bytes, Sync sync) {
    OpenFile out(file, O_WRONLY | O_CREAT | flags);
    if (out.fd() < 0) {
        const std::error_code error = lastError();
        std::error_code ignored;
        const bool madeFolder = error == std::errc::no_such_file_or_directory &&
                                fs::create_directories(file.parent_path(), ignored);
        return madeFolder ? writeInto(file, flags, bytes, sync) : error;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(out.fd(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return lastError();
        if (written > 0) bytes.remove_prefix(written);
    }
    if (sync == Sync::yes && ::fsync(out.fd()) != 0) return lastError();
    return out.close() ? std::error_code() : lastError();
}

}  // namespace

std::optional<std::string> readFile(const fs::path& file, Links links) {
    return readFileWithin(file, std::numeric_limits<std::uintmax_t>::max(), links).bytes;
}

FileRead readFileWithin(const fs::path& file, std::uintmax_t maxBytes, Links links) {
    // A pipe would hold the open up until something wrote into it.
    const OpenFile in(file, O_RDONLY | O_NONBLOCK | (links == Links::refuse ? O_NOFOLLOW : 0));
    struct stat status {};
    if (in.fd() < 0 || ::fstat(in.fd(), &status) != 0) return {.error = lastError()};

    FileRead read{.size = static_cast<std::uintmax_t>(status.st_size), .links = status.st_nlink};
    if (S_ISDIR(status.st_mode)) {
        read.error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(status.st_mode)) {
        read.error = std::make_error_code(std::errc::invalid_argument);
    } else if (read.size > maxBytes) {
        read.error = std::make_error_code(std::errc::file_too_large);
    }
    if (read.error) return read;

    // A file that grows meanwhile is read as far as it was told, and so never beyond the bound.
    std::string bytes(read.size, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(in.fd(), bytes.data() + filled, bytes.size() - filled);
        if (got == 0) break;
        if (got < 0 && errno != EINTR) {
            read.error = lastError();
            return read;
        }
        if (got > 0) filled += got;
    }
    bytes.resize(filled);
    read.bytes = std::move(bytes);
    return read;
}

std::error_code writeFile(const fs::path& file, std::string_view bytes, Sync sync) {
    const fs::path draft = fs::path(file) += ".tmp";
    std::error_code error = createFile(draft, bytes, sync);
    if (!error) fs::rename(draft, file, error);
    if (error) {
        ::unlink(draft.c_str());
    } else if (sync == Sync::yes) {
        // The new name is part of the folder, which has to reach the disk as well. The file is whole under
        // its name by now either way: a caller that must know that the name is on the disk syncs the folder
        // itself.
        static_cast<void>(syncFolder(file.parent_path()));
    }
    return error;
}

std::error_code createFile(const fs::path& file, std::string_view bytes, Sync sync) {
    // Left by a kill, or planted. A folder is no draft, and stays: the write fails.
    ::unlink(file.c_str());
    // Exclusive, the open follows no link and takes no file that came meanwhile.
    return writeInto(file, O_EXCL | O_NOFOLLOW, bytes, sync);
}

std::error_code appendFile(const fs::path& file, std::string_view bytes) {
    return writeInto(file, O_APPEND | O_NOFOLLOW | O_NONBLOCK, bytes, Sync::no);
}

std::error_code replaceFile(const fs::path& from, const fs::path& to) {
#ifdef RENAME_EXCHANGE
    // Swapped, the old file takes the draft's name and nothing asks for the new one to be written now.
    struct stat there {};
    if (::lstat(to.c_str(), &there) == 0 && S_ISREG(there.st_mode) &&
        ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(from.c_str());
        return {};
    }
    // With no file yet in its place, or on a file system that cannot swap, a rename does.
#endif
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

std::error_code syncFolder(const fs::path& folder) {
    const OpenFile opened(folder, O_RDONLY | O_DIRECTORY);
    if (opened.fd() < 0 || ::fsync(opened.fd()) != 0) return lastError();
    return {};
}

std::error_code moveAside(const fs::path& file) {
    if (entryAt(file) == Entry::none) return {};
    for (int n = 1;; ++n) {
        const fs::path aside = file.string() + ".bad" + (n > 1 ? std::to_string(n) : "");
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return {};
        if (errno == EEXIST) continue;
        // Only a file system that cannot refuse to replace goes on to look first.
        if (errno != EINVAL && errno != ENOSYS) return lastError();
#endif
        if (entryAt(aside) != Entry::none) continue;
        return ::rename(file.c_str(), aside.c_str()) == 0 ? std::error_code() : lastError();
    }
}

bool removeFile(const fs::path& file) {
    return ::unlink(file.c_str()) == 0;
}

bool isFile(const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

Entry entryAt(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return Entry::none;
    if (S_ISREG(status.st_mode)) return Entry::file;
    if (S_ISDIR(status.st_mode)) return Entry::folder;
    if (S_ISLNK(status.st_mode)) return Entry::link;
    if (S_ISFIFO(status.st_mode)) return Entry::pipe;
    if (S_ISSOCK(status.st_mode)) return Entry::socket;
    return Entry::device;
}

std::string_view describe(Entry entry) {
    switch (entry) {
    case Entry::none: return "nothing";
    case Entry::file: return "a file";
    case Entry::folder: return "a folder";
    case Entry::link: return "a link";
    case Entry::pipe: return "a pipe";
    case Entry::device: return "a device";
    case Entry::socket: return "a socket";
    }
    return "something";
}

}  // namespace bw
