#pragma once
// The game service the game signs in to: one cloud-save slot (the record text and its time stamp)
// and achievement unlocks by identifier. Completions are queued and delivered by Poll(), which the
// game calls from its main loop, so listeners always run on the main thread and never inside the
// call that started the operation.
#include "platform/services/DateTime.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// An ordered list of listeners taking a success flag. Removing a listener while the list runs is
// safe: it stops at once.
class CompletionListeners {
  public:
    using Id = std::uint64_t;
    Id Add(std::function<void(bool)> fn);
    bool Remove(Id id);
    void Invoke(bool success);
    std::size_t Count() const;

  private:
    struct Entry {
        Id id;
        std::function<void(bool)> fn;
    };
    std::vector<Entry> entries_;
    Id next_ = 1;
};

class IGameServiceClient {
  public:
    virtual ~IGameServiceClient() = default;

    // Starts the client. With autoSignIn it signs in at once; signed in with cloudSave and
    // autoCloudLoad, it also loads the cloud slot (cloudLoadComplete follows).
    virtual void Initialize(bool cloudSave, bool autoSignIn, bool autoCloudLoad) = 0;
    virtual bool SignIn() = 0;
    virtual bool IsSignedIn() const = 0;

    // The cloud-save slot as last loaded or set.
    virtual const std::string& CloudData() const = 0;
    virtual DateTime CloudTime() const = 0;
    virtual void SetCloudSlot(std::string data, DateTime time) = 0;
    // Sends the slot to the service; cloudSaveComplete reports the result.
    virtual void UploadToCloud() = 0;
    // Fetches the slot from the service; cloudLoadComplete reports the result.
    virtual void LoadFromCloud() = 0;

    // Fire and forget: nothing reports whether it worked.
    virtual void UnlockAchievement(const std::string& id) = 0;
    // The identifiers the player has unlocked on the service, in first-unlock order (for the game's own
    // list of achievements).
    virtual std::vector<std::string> Unlocked() const = 0;

    // Delivers queued completions in the order the operations were made.
    virtual void Poll() = 0;

    CompletionListeners cloudLoadComplete;
    CompletionListeners cloudSaveComplete;
    // Called once per achievement, when the service first accepts its unlock, so the window can show
    // a notice.
    std::function<void(const std::string& id)> onUnlockNotice;
};

// STAND-IN for the account's cloud on this machine, not a real service: the cloud slot is a file
// (cloud-slot.txt) in a cloud folder, which the game keeps outside the data folder and which two
// installations may share (a synced folder); the unlocked identifiers are a file in the data folder
// (achievements.txt). The slot is replaced atomically, so a reader, also another installation, sees
// the old slot or the new one and never half of one. Switches let tests make each operation fail.
class LocalGameServiceClient final : public IGameServiceClient {
  public:
    static constexpr const char* SlotFileName = "cloud-slot.txt";
    static constexpr const char* AchievementsFileName = "achievements.txt";

    // Both files in one folder.
    explicit LocalGameServiceClient(std::filesystem::path dataDir);
    // The achievements in the data folder, the slot in the cloud folder (made at the first upload).
    LocalGameServiceClient(std::filesystem::path dataDir, std::filesystem::path cloudDir);

    const std::filesystem::path& cloudDir() const { return cloudDir_; }

    void Initialize(bool cloudSave, bool autoSignIn, bool autoCloudLoad) override;
    bool SignIn() override;
    bool IsSignedIn() const override { return signedIn_; }

    const std::string& CloudData() const override { return cloudData_; }
    DateTime CloudTime() const override { return cloudTime_; }
    void SetCloudSlot(std::string data, DateTime time) override;
    void UploadToCloud() override;
    void LoadFromCloud() override;

    void UnlockAchievement(const std::string& id) override;
    void Poll() override;

    // Unlocked identifiers, in first-unlock order (read from the data folder).
    std::vector<std::string> Unlocked() const override;
    bool initialized() const { return initialized_; }
    bool cloudSaveEnabled() const { return cloudSave_; }
    std::size_t pendingCompletions() const { return queue_.size(); }

    bool failSignIn = false;
    bool failUpload = false;
    bool failLoad = false;

  private:
    bool WriteSlotFile() const;

    std::filesystem::path dir_;
    std::filesystem::path cloudDir_;
    bool initialized_ = false;
    bool cloudSave_ = false;
    bool signedIn_ = false;
    std::string cloudData_;
    DateTime cloudTime_;
    std::vector<std::pair<bool /*load*/, bool /*success*/>> queue_;
};

} // namespace eng
