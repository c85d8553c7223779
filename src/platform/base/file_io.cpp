#include "platform/base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

std::optional<std::string> readFile(const fs::path& file) {
    const OpenFile in(file, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (in.fd() < 0 || ::fstat(in.fd(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    std::string bytes(status.st_size, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(in.fd(), bytes.data() + filled, bytes.size() - filled);
        if (got == 0) break;
        if (got < 0 && errno != EINTR) return std::nullopt;
        if (got > 0) filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

std::error_code writeFile(const fs::path& file, std::string_view bytes, Sync sync) {
    const fs::path draft = fs::path(file) += ".tmp";
    std::error_code error = writeInto(draft, O_TRUNC, bytes, sync);
    if (!error) fs::rename(draft, file, error);
    if (error) {
        ::unlink(draft.c_str());
    } else if (sync == Sync::yes) {
        // The new name is part of the folder, which has to reach the disk as well.
        const OpenFile folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
        if (folder.fd() >= 0) ::fsync(folder.fd());
    }
    return error;
}

std::error_code appendFile(const fs::path& file, std::string_view bytes) {
    return writeInto(file, O_APPEND, bytes, Sync::no);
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

std::error_code moveAside(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) return error;
    fs::path aside = file.string() + ".bad";
    for (int n = 2; fs::exists(aside, error); ++n) aside = file.string() + ".bad" + std::to_string(n);
    fs::rename(file, aside, error);
    return error;
}

bool removeFile(const fs::path& file) {
    return ::unlink(file.c_str()) == 0;
}

bool isFile(const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

}  // namespace bw
