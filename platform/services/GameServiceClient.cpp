#include "platform/services/GameServiceClient.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace eng {

CompletionListeners::Id CompletionListeners::Add(std::function<void(bool)> fn) {
    const Id id = next_++;
    entries_.push_back({id, std::move(fn)});
    return id;
}

bool CompletionListeners::Remove(Id id) {
    for (auto& e : entries_)
        if (e.id == id && e.fn) {
            e.fn = nullptr; // cleared, not erased: Invoke may be walking the list
            return true;
        }
    return false;
}

void CompletionListeners::Invoke(bool success) {
    // Listeners added during the call run from the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (entries_[i].fn) {
            auto fn = entries_[i].fn; // the listener may remove itself
            fn(success);
        }
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
}

std::size_t CompletionListeners::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return static_cast<bool>(e.fn); }));
}

LocalGameServiceClient::LocalGameServiceClient(std::filesystem::path dataDir)
    : dir_(dataDir), cloudDir_(std::move(dataDir)) {}

LocalGameServiceClient::LocalGameServiceClient(std::filesystem::path dataDir, std::filesystem::path cloudDir)
    : dir_(std::move(dataDir)), cloudDir_(std::move(cloudDir)) {}

void LocalGameServiceClient::Initialize(bool cloudSave, bool autoSignIn, bool autoCloudLoad) {
    initialized_ = true;
    cloudSave_ = cloudSave;
    if (autoSignIn) SignIn();
    if (signedIn_ && cloudSave_ && autoCloudLoad) LoadFromCloud();
}

bool LocalGameServiceClient::SignIn() {
    signedIn_ = initialized_ && !failSignIn;
    return signedIn_;
}

void LocalGameServiceClient::SetCloudSlot(std::string data, DateTime time) {
    cloudData_ = std::move(data);
    cloudTime_ = time;
}

// Slot file: the time stamp's 64-bit binary form on the first line, the record text after it. Written
// to a file of this process's own beside it, flushed to the disk, then renamed over the slot.
bool LocalGameServiceClient::WriteSlotFile() const {
    std::error_code ec;
    std::filesystem::create_directories(cloudDir_, ec);
    if (ec) return false;
    const std::filesystem::path file = cloudDir_ / SlotFileName;
    const std::filesystem::path temp =
        cloudDir_ / (std::string(SlotFileName) + "." + std::to_string(::getpid()) + ".tmp");
    const std::string bytes = std::to_string(cloudTime_.ToBinary()) + "\n" + cloudData_;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) std::filesystem::rename(temp, file, ec); // a reader sees the old slot or the new one
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    if (const int dirFd = ::open(cloudDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void LocalGameServiceClient::UploadToCloud() {
    const bool ok = signedIn_ && cloudSave_ && !failUpload && WriteSlotFile();
    queue_.emplace_back(false, ok);
}

void LocalGameServiceClient::LoadFromCloud() {
    bool ok = signedIn_ && cloudSave_ && !failLoad;
    if (ok) {
        std::ifstream in(cloudDir_ / SlotFileName, std::ios::binary);
        if (in) {
            std::uint64_t raw = 0;
            if (in >> raw && in.get() == '\n') {
                std::ostringstream text;
                text << in.rdbuf();
                std::optional<DateTime> time = DateTime::FromBinary(raw);
                if (time) {
                    cloudTime_ = *time;
                    cloudData_ = text.str();
                } else {
                    ok = false;
                }
            } else {
                ok = false;
            }
        } else {
            // Nothing uploaded yet: an empty slot.
            cloudData_.clear();
            cloudTime_ = DateTime();
        }
    }
    queue_.emplace_back(true, ok);
}

void LocalGameServiceClient::UnlockAchievement(const std::string& id) {
    if (!signedIn_ || id.empty()) return;
    // The game sends an unlock every time a trigger fires; the service takes only the first, and only
    // that one earns a notice.
    const std::vector<std::string> done = Unlocked();
    if (std::find(done.begin(), done.end(), id) != done.end()) return;
    std::ofstream out(dir_ / AchievementsFileName, std::ios::app);
    out << id << '\n';
    if (!out) {
        std::cerr << "tapforge: could not record achievement " << id << " in " << dir_.string() << '\n';
        return;
    }
    if (onUnlockNotice) onUnlockNotice(id);
}

std::vector<std::string> LocalGameServiceClient::Unlocked() const {
    std::vector<std::string> out;
    std::ifstream in(dir_ / AchievementsFileName);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

void LocalGameServiceClient::Poll() {
    // Completions queued by listeners run on the next poll.
    auto due = std::move(queue_);
    queue_.clear();
    for (auto [load, ok] : due)
        (load ? cloudLoadComplete : cloudSaveComplete).Invoke(ok);
}

} // namespace eng
