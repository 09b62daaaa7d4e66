#include "platform/services/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace eng {
namespace {

// The holder's id as it wrote it; 0 when the file holds none yet (it is between open and write).
long ReadHolder(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    return std::strtol(buf, nullptr, 10);
}

} // namespace

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& dir) {
    return Take(dir, false);
}

DataFolderLock DataFolderLock::AcquireForReading(const std::filesystem::path& dir) {
    return Take(dir, true);
}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& dir, bool readOnlyFallback) {
    std::filesystem::path file = dir / FileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && readOnlyFallback && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder nobody may write to: a lock file that is already there still works for reading.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return DataFolderLock(std::move(file), -1);
    }
    if (fd < 0)
        throw std::runtime_error("cannot create the lock file " + file.string() + ": " +
                                 std::strerror(errno) + "; check that the data folder is writable");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        const long holder = err == EWOULDBLOCK ? ReadHolder(fd) : 0;
        ::close(fd);
        if (err != EWOULDBLOCK)
            throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(err));
        std::string message = "the data folder " + dir.string() + " is in use by another tapforge";
        message +=
            holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string(" (process unknown)");
        message += "; close it first, or pass another --data-dir. Nothing was changed.";
        throw DataFolderInUse(message, holder);
    }
    // Ours now: leave our id for the next one to name. A read-only handle cannot, and needs not.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Written before the old text is cut off, so a reader never finds the file empty. A failure
    // leaves the lock held without an id: a second process then says "process unknown".
    if (::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size()))
        (void)!::ftruncate(fd, static_cast<off_t>(pid.size()));
    return DataFolderLock(std::move(file), fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        file_ = std::move(other.file_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock; the file stays so that its inode is the one everybody locks.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace eng
