#pragma once
// The save store: the one save record in memory, its typed key/value and item operations, and the
// save points that write it to the preference store (and hand it to the cloud copy).
//
// One store per process (`inv`); a second one destroys its object. It survives scene loads, loads
// the record when it is created and writes it back only at the save points (pause, quit, scene
// change, explicit requests): between them changes live only in memory.

#include "core/BackUpLog.hpp"
#include "core/InventoryItem.hpp"
#include "core/SaveData.hpp"
#include "core/SaveDataViewContainer.hpp"
#include "core/SaveKey.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/serial/Result.hpp"
#include "platform/services/DateTime.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class IPrefs;
class IGameServiceClient;
} // namespace eng

// Implemented by the start-up manager, which lives above the store: told when the record is loaded.
class IDataLoadedListener {
  public:
    virtual ~IDataLoadedListener() = default;
    virtual void OnDataLoaded() = 0;
};

// Where the store keeps the record. The stores must outlive the component.
struct SaveStoreServices {
    eng::IPrefs* prefs = nullptr;                   // nullptr: a private in-memory store
    eng::IGameServiceClient* gameService = nullptr; // nullptr: no cloud copy
    std::filesystem::path dataDir; // where unreadable stored text is kept; empty: not on disk
};

class InventorySaver : public eng::Component {
  public:
    static inline InventorySaver* inv = nullptr;

    // The store components read and write. Without one (a component built on its own, or one told
    // of the quit after the store is gone) it is a detached empty store: reads give the caller's
    // default and what is written is gone at the next call. The first such use is logged.
    static InventorySaver& Store();
    // Whether a live store is registered (the boot step makes one only where there is none).
    static bool Exists() { return inv != nullptr; }

    // Preference-store keys.
    static constexpr const char* kRecordKey = "OrrinGraphicsQualityZero";
    static constexpr const char* kLogKey = "OrrinGraphicsLog";
    static constexpr const char* kSaveTimeKey = "SaveTime";
    // Present while the cloud copy was offered after an unreadable device save and the player has
    // not answered yet: until then no save replaces the cloud copy, and the next launch offers it again.
    static constexpr const char* kCloudOfferKey = "CloudOfferPending";
    static constexpr int kFirstInventoryPlace = 7;

    InventorySaver();
    explicit InventorySaver(SaveStoreServices services);
    ~InventorySaver() override;

    SaveData saveData = SaveData::New();
    BackUpLog backUpLog;
    std::vector<InventoryItem> allItems; // the catalogue, by item id
    eng::Ref<eng::GameObject> cloudSavesPopUp;
    // Shown instead of the offer when the cloud copy cannot be read as a save of this game; the
    // reason is in cloudProblem.
    eng::Ref<eng::GameObject> cloudRefusedNote;
    std::string cloudProblem;
    eng::Ref<eng::Component> firstEnterManager; // an IDataLoadedListener

    // Set when the stored record or backup log could not be read at launch: what happened and
    // where the unreadable text was kept. The start scene shows it; the game goes on with a new
    // record (or log). Empty when everything loaded.
    std::string loadProblem;
    std::vector<std::filesystem::path> keptUnreadable;
    // Set when the loaded record held values the game cannot use: what was mended, and where the
    // original text was kept (empty when it could not be).
    std::vector<std::string> repairs;
    std::filesystem::path keptRepaired;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Key/value operations. A key may exist once per type; values are never converted.
    int GetInt(SaveKey key, int defaultValue) const;
    float GetFloat(SaveKey key, float defaultValue) const;
    std::string GetString(SaveKey key, const std::string& defaultValue) const;
    bool GetBool(SaveKey key, bool defaultValue) const;
    void SetInt(SaveKey key, int value);
    void SetFloat(SaveKey key, float value);
    void SetString(SaveKey key, const std::string& value);
    void SetBool(SaveKey key, bool value);
    bool HasKey(SaveKey key) const;
    void DeleteKey(SaveKey key);
    // Empties the four maps; items, counts and the overflow cache stay.
    void DeleteAll();

    // Item operations (id indexes allItems, place indexes savedItems). An id or place outside the
    // record is ignored with a warning.
    // Where item `id` would go: its stack's place, else the first free inventory place, else -1.
    int HasPlace(int id) const;
    void AddItem(int id, int count, int place);
    void AddToCache(int id, int count);
    void AddNoQuestions(int id, int count);
    void SubItem(int id, int count);
    // Fresh item lists (17 empty places, empty cache, one zero count per catalogue entry), saved at once.
    void ReloadSaves();

    // Persistence.
    // Stores "SaveTime", the record, flushes, and hands the record to the cloud copy.
    void SaveWithTime();
    static std::string SerializeObject(const SaveData& data);
    static std::string SerializeObject(const BackUpLog& log);
    static eng::Result<SaveData> DeSerializeSaveData(const std::string& text);
    static eng::Result<BackUpLog> DeSerializeLog(const std::string& text);
    // Loads the record and the backup log (or starts new ones) and tells the start-up manager.
    void CheckForSave();
    // The display texts of the live record at the current local time, id 0.
    SaveDataViewContainer GetSaveDataViewContainer() const;

    // Backups: at most five, each under kBackUpPrefix + its time in the German general format, the
    // times in backUpLog, oldest first.
    static constexpr const char* kBackUpPrefix = "OrrinGraphicsQuality";
    static constexpr int kMaxBackUps = 5;
    static std::string BackUpKey(const eng::DateTime& time);
    // Stores a backup of the current record (the oldest goes beyond five) and saves the record, also to
    // the cloud copy; false, with the problem reported, when the store could not write it.
    bool CreateBackUpAndSave();
    // The summaries of every backup, newest first, `id` its place in the log; one that cannot be read is
    // listed with its date only and `readable` false.
    std::vector<SaveDataViewContainer> GetBackUpViewContainers() const;
    // Makes the backup of `date` (its key's date text) the current record and saves it at once; false,
    // changing nothing, when that backup cannot be read.
    bool SetBackUp(const std::string& date);

    // The cloud copy.
    void SaveToCloud(const std::string& data, const eng::DateTime& date);
    // End of the automatic cloud load: offers the cloud copy when it is newer than the last save. A newer
    // copy that does not read as a save of this game is not offered: it is kept in the data folder and
    // refused with its reason (cloudProblem, cloudRefusedNote).
    void MergeCloudAndDeviceSaves(bool success);
    // Replaces the record by the cloud copy, read with the same checks as the device's save. False, with
    // the record untouched and the copy refused, when the copy cannot be read.
    bool LoadCloudSave();
    // The player closed the offer of the cloud copy: the device record stays and goes up at the next save.
    void DeclineCloudSave();
    // True while saves leave the cloud copy alone.
    bool cloudHeld() const { return holdCloud_; }

    eng::IPrefs& prefs() const { return *prefs_; }
    eng::IGameServiceClient* gameService() const { return services_.gameService; }
    int saveCount() const { return saveCount_; }
    // False while an unreadable stored log that could not be kept elsewhere must not be written over.
    bool logWritable() const { return logWritable_; }

  private:
    bool Wearable(int id) const;
    bool ValidId(int id, const char* op) const;
    int CatalogueSize() const;
    // Keeps unreadable stored text in a file; returns false when it could not be kept anywhere.
    bool KeepUnreadable(const std::string& key, const std::string& text, const std::string& error);
    void TellDataLoaded();
    void HoldCloud();
    void ReleaseCloud();
    // Mends what the game cannot use in the record just loaded, keeping storedText first.
    void RepairLoaded(const std::string& storedText);
    // The cloud copy cannot be read: keep its text, say why, show the note.
    void RefuseCloud(const std::string& error);

    SaveStoreServices services_;
    std::unique_ptr<eng::IPrefs> ownPrefs_;
    eng::IPrefs* prefs_ = nullptr;
    std::uint64_t loadListener_ = 0;
    std::uint64_t saveListener_ = 0;
    // False when an unreadable stored record (log) could not be kept: writing over it would lose it.
    bool recordWritable_ = true;
    bool logWritable_ = true;
    bool recordUnreadable_ = false;
    // Set while the device record was unreadable and the cloud copy has not been offered yet: the
    // cloud may hold the only good copy, so saves do not overwrite it before the player could choose.
    bool holdCloud_ = false;
    int saveCount_ = 0;
    // The refused cloud copy last kept, so a second refusal of the same text keeps no second file.
    std::filesystem::path keptCloud_;
    std::string keptCloudText_;
};
