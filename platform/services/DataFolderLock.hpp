#pragma once
// One game per data folder: the game, its window, a screenshot of a stored save and every `save`
// command hold an exclusive lock on a file beside the preference store while they run, so two of
// them can never write over each other's progress.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace eng {

// Another process holds the folder. The message names the folder and that process.
class DataFolderInUse : public std::runtime_error {
  public:
    DataFolderInUse(const std::string& message, long holder) : std::runtime_error(message), holder_(holder) {}
    // The holder's process id as it wrote it into the lock file; 0 when unknown.
    long holder() const { return holder_; }

  private:
    long holder_;
};

class DataFolderLock {
  public:
    static constexpr const char* FileName = "prefs.db.lock";

    // Takes the lock without waiting and writes this process's id into the lock file. Throws
    // DataFolderInUse when another process holds it, std::runtime_error naming the file when the
    // lock file cannot be made. The folder must exist.
    static DataFolderLock Acquire(const std::filesystem::path& dir);
    // Like Acquire, but a folder where the lock file cannot be created (read-only) gives an
    // unlocked handle instead of an error: for commands that only read.
    static DataFolderLock AcquireForReading(const std::filesystem::path& dir);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& file() const { return file_; }

  private:
    DataFolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    static DataFolderLock Take(const std::filesystem::path& dir, bool readOnlyFallback);

    std::filesystem::path file_;
    int fd_ = -1;
};

} // namespace eng
