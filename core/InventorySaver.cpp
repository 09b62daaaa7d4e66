/*
 * Keeps the player's progress as one record in memory and carries it to the device prefs, to dated
 * backups and to the cloud. Awake claims the single instance and reads the stored record and
 * backup log; the getters, setters and item operations then work on saveData until a save point
 * encodes it. Three flags steer later writes: recordWritable_ and logWritable_ stop a save from
 * replacing stored text that could not be kept elsewhere, and holdCloud_ stops uploads while a
 * cloud copy still has to be offered.
 */
#include "core/InventorySaver.hpp"

#include "core/SaveCodec.hpp"
#include "core/SaveRecordCheck.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "platform/services/KeptCopies.hpp"
#include "platform/services/Prefs.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

eng::DebugManager& Debug() {
    return eng::DebugManager::Current();
}

// A problem the player must hear about even with the debug log switched off.
void ReportProblem(const std::string& message) {
    Debug().LogError(message);
    std::cerr << "tapforge: " << message << '\n';
}

} // namespace

InventorySaver::InventorySaver() : InventorySaver(SaveStoreServices{}) {}

// prefs_ is set on both paths: it points at the store handed in, or at a MemoryPrefs this object
// owns. Code below can therefore use it without asking which one it got.
InventorySaver::InventorySaver(SaveStoreServices services) : services_(std::move(services)) {
    if (services_.prefs) {
        prefs_ = services_.prefs;
    } else {
        ownPrefs_ = std::make_unique<eng::MemoryPrefs>();
        prefs_ = ownPrefs_.get();
    }
}

InventorySaver::~InventorySaver() = default;

InventorySaver& InventorySaver::Store() {
    if (inv) return *inv;
    // Never destroyed: components may ask for it while the process exits.
    static InventorySaver* const detached = new InventorySaver();
    // The warning is given once per process, since callers may ask for the store very often.
    static bool told = false;
    if (!told) {
        told = true;
        Debug().LogWarning("No save store: reads give their defaults and nothing is kept");
    }
    // The record is made new on every call, so a value set through the detached store is gone when
    // the next caller asks for it.
    detached->saveData = SaveData::New();
    return *detached;
}

void InventorySaver::Awake() {
    // A second component stops here, before it reads the prefs or adds cloud listeners; otherwise
    // two records would compete for the same keys.
    if (!eng::ClaimSingleInstance(inv, this)) return;
    gameObject()->DontDestroyOnLoad();
    CheckForSave();
}

void InventorySaver::OnDestroy() {
    // A component that lost the claim never ran CheckForSave from Awake, so it has nothing to undo
    // and must not release the claim of the live one.
    if (inv != this) return;
    if (auto* client = services_.gameService) {
        // The load listener captures this, so it has to be gone before the object is; a later
        // cloud answer would otherwise call into a destroyed component.
        if (loadListener_) client->cloudLoadComplete.Remove(loadListener_);
        if (saveListener_) client->cloudSaveComplete.Remove(saveListener_);
    }
    eng::ReleaseSingleInstance(inv, this);
}

void InventorySaver::OnApplicationPause(bool paused) {
    // Saves on entering the pause only; the call with paused false, on the way back, has nothing
    // new to store.
    if (inv != this || !paused) return;
    Debug().Log("PauseWorks");
    SaveWithTime();
}

void InventorySaver::OnApplicationQuit() {
    if (inv != this) return;
    Debug().Log("QuitWorks");
    SaveWithTime();
}

// ---- key/value operations ----

int InventorySaver::GetInt(SaveKey key, int defaultValue) const {
    // Each value type has its own table, so a name stored with SetInt is not seen by GetFloat,
    // GetString or GetBool, which then return their defaults.
    const int* v = saveData.keyInt.TryGetValue(key.name());
    return v ? *v : defaultValue;
}

float InventorySaver::GetFloat(SaveKey key, float defaultValue) const {
    const float* v = saveData.keyFloat.TryGetValue(key.name());
    return v ? *v : defaultValue;
}

std::string InventorySaver::GetString(SaveKey key, const std::string& defaultValue) const {
    const auto* v = saveData.keyString.TryGetValue(key.name());
    // A null stored value (only a foreign record can hold one) reads like a missing key.
    return v && v->has_value() ? **v : defaultValue;
}

bool InventorySaver::GetBool(SaveKey key, bool defaultValue) const {
    const bool* v = saveData.keyBool.TryGetValue(key.name());
    return v ? *v : defaultValue;
}

// The setters change only the record in memory. The value reaches the prefs at the next save
// point, and is lost if the process ends before one.
void InventorySaver::SetInt(SaveKey key, int value) {
    saveData.keyInt.Set(key.name(), value);
}
void InventorySaver::SetFloat(SaveKey key, float value) {
    saveData.keyFloat.Set(key.name(), value);
}
void InventorySaver::SetString(SaveKey key, const std::string& value) {
    saveData.keyString.Set(key.name(), value);
}
void InventorySaver::SetBool(SaveKey key, bool value) {
    saveData.keyBool.Set(key.name(), value);
}

bool InventorySaver::HasKey(SaveKey key) const {
    return saveData.keyInt.ContainsKey(key.name()) || saveData.keyString.ContainsKey(key.name()) ||
           saveData.keyBool.ContainsKey(key.name()) || saveData.keyFloat.ContainsKey(key.name());
}

// The same name can stand in several tables at once, so it is removed from all four; after that
// HasKey is false for it.
void InventorySaver::DeleteKey(SaveKey key) {
    saveData.keyInt.Remove(key.name());
    saveData.keyString.Remove(key.name());
    saveData.keyBool.Remove(key.name());
    saveData.keyFloat.Remove(key.name());
}

// Clears the key tables only. Places, item counts and the cache stay; ReloadSaves is the
// counterpart that resets those.
void InventorySaver::DeleteAll() {
    saveData.keyInt.Clear();
    saveData.keyString.Clear();
    saveData.keyBool.Clear();
    saveData.keyFloat.Clear();
}

// ---- item operations ----

bool InventorySaver::Wearable(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < allItems.size() &&
           allItems[static_cast<std::size_t>(id)].suit;
}

// The upper bound is the length of savedCount, the table the callers go on to index, so an id that
// passes can be used there without another check.
bool InventorySaver::ValidId(int id, const char* op) const {
    if (id >= 0 && id < saveData.savedCount.Count()) return true;
    Debug().LogWarning(std::string(op) + ": item id " + std::to_string(id) + " is not in the catalogue");
    return false;
}

// Without a loaded catalogue the built-in item count is used, so that a new or repaired record is
// not sized to zero items.
int InventorySaver::CatalogueSize() const {
    return allItems.empty() ? SaveData::kItemCount : static_cast<int>(allItems.size());
}

// Finds where an item should go: the place already holding its stack, else the first empty place,
// else -1. With ore 81 lying in place 9, asking for 81 gives 9 even if an earlier place is empty.
int InventorySaver::HasPlace(int id) const {
    const auto& places = saveData.savedItems;
    // Wearable pieces never stack, so the search for an equal id is skipped and each new piece
    // needs an empty place of its own.
    if (!Wearable(id))
        for (int p = 0; p < places.Count(); ++p)
            if (places[p] == id) return p;
    // Empty places are looked for from kFirstInventoryPlace on, so a new item is not put into the
    // equipment places before it.
    for (int p = kFirstInventoryPlace; p < places.Count(); ++p)
        if (places[p] == 0) return p;
    return -1;
}

// Whatever stood in the place is overwritten, so the caller must choose it with care;
// AddNoQuestions takes it from HasPlace. A bad id or place leaves the record unchanged.
void InventorySaver::AddItem(int id, int count, int place) {
    if (!ValidId(id, "AddItem")) return;
    if (place < 0 || place >= saveData.savedItems.Count()) {
        Debug().LogWarning("AddItem: place " + std::to_string(place) + " does not exist");
        return;
    }
    saveData.savedItems.Set(place, id);
    // The count belongs to the item id, not to the place. Stackable items add to it, so 5 held and
    // 3 added give 8, while a wearable piece has its count set outright.
    if (Wearable(id))
        saveData.savedCount.Set(id, count);
    else
        saveData.savedCount.Set(id, saveData.savedCount[id] + count);
}

void InventorySaver::AddToCache(int id, int count) {
    if (!ValidId(id, "AddToCache")) return;
    // cachedItems is optional and may be absent in a record, so the queue is created on first use.
    if (!saveData.cachedItems) saveData.cachedItems.emplace();
    auto& cache = *saveData.cachedItems;
    // Each wearable piece gets a queue entry of its own, while a stackable id is queued once and
    // further additions only raise its count.
    if (Wearable(id)) {
        cache.Enqueue(id);
    } else if (cache.Contains(id)) {
        saveData.savedCount.Set(id, saveData.savedCount[id] + count);
    } else {
        cache.Enqueue(id);
        // The id is not waiting in the cache yet, so its count starts from this amount instead of
        // adding to the old one. AddNoQuestions comes here only after HasPlace found no stack of
        // it.
        saveData.savedCount.Set(id, count);
    }
}

// Never refuses a valid item for lack of room: with no place free it goes to the cache queue
// instead.
void InventorySaver::AddNoQuestions(int id, int count) {
    const int place = HasPlace(id);
    if (place < 0)
        AddToCache(id, count);
    else
        AddItem(id, count, place);
}

// Takes from the first matching place in the inventory part; equipment places are not searched,
// and an id that is not found changes nothing.
void InventorySaver::SubItem(int id, int count) {
    if (!ValidId(id, "SubItem")) return;
    auto& places = saveData.savedItems;
    for (int p = kFirstInventoryPlace; p < places.Count(); ++p) {
        if (places[p] != id) continue;
        if (Wearable(id)) {
            places.Set(p, 0);
            saveData.savedCount.Set(id, 0);
        } else if (count < saveData.savedCount[id]) {
            // With 5 held, taking 3 leaves 2 and the place stays. Taking 5 or 7 falls to the next
            // branch, which sets the count to 0 and frees the place, so it never goes negative.
            saveData.savedCount.Set(id, saveData.savedCount[id] - count);
        } else {
            saveData.savedCount.Set(id, 0);
            places.Set(p, 0);
        }
        // One call clears at most one place, so a second wearable piece with the same id stays
        // where it is.
        return;
    }
}

// Starts the items afresh and saves at once. The key/value tables are left alone, so settings and
// progress stored there survive.
void InventorySaver::ReloadSaves() {
    const SaveData fresh = SaveData::New(CatalogueSize());
    saveData.savedItems = fresh.savedItems;
    saveData.cachedItems = fresh.cachedItems;
    saveData.savedCount = fresh.savedCount;
    SaveWithTime();
}

// ---- persistence ----

std::string InventorySaver::SerializeObject(const SaveData& data) {
    return EncodeSave(data);
}
std::string InventorySaver::SerializeObject(const BackUpLog& log) {
    return EncodeLog(log);
}
eng::Result<SaveData> InventorySaver::DeSerializeSaveData(const std::string& text) {
    return DecodeSave(text);
}
eng::Result<BackUpLog> InventorySaver::DeSerializeLog(const std::string& text) {
    return DecodeLog(text);
}

// Encodes the record once and gives that one text to both the prefs and the cloud, so that
// MergeCloudAndDeviceSaves can later recognise the same record by comparing texts.
void InventorySaver::SaveWithTime() {
    if (!gameObject()) return; // the detached store of Store() keeps nothing
    // Whole seconds, as "SaveTime" keeps it: the cloud copy of this very save must not look newer
    // than the device's by the fraction the stored text drops (and be offered back at the next launch).
    const eng::DateTime exact = engine().clock().LocalNow();
    // With 12:00:05 stored on the device, an upload stamped 12:00:05.7 would round to one second
    // newer in the merge. Dropping the remainder gives both the same moment.
    const eng::DateTime now(exact.Ticks() - exact.Ticks() % eng::DateTime::TicksPerSecond, exact.Kind());
    const std::string text = SerializeObject(saveData);
    ++saveCount_;
    if (recordWritable_) {
        try {
            prefs_->SetString(kSaveTimeKey, eng::FormatInvariant(now));
            prefs_->SetString(kRecordKey, text);
            prefs_->Flush();
        } catch (const std::exception& e) {
            // The changes stay pending in the store; the next save point tries again.
            ReportProblem(std::string("The game could not be saved: ") + e.what());
        }
    } else {
        ReportProblem("The game was not saved on this device: the unreadable save it holds could not be kept "
                      "anywhere else, and saving would overwrite it.");
    }
    // Reached even when the device write failed or was withheld; SaveToCloud has its own test for
    // whether it may upload.
    SaveToCloud(text, now);
}

// Returns true only when the text was written to a file. The callers store the result in
// recordWritable_ or logWritable_, so false means the key in the prefs is the last copy and must
// not be overwritten.
bool InventorySaver::KeepUnreadable(const std::string& key, const std::string& text,
                                    const std::string& error) {
    std::string message = "The stored " + std::string(key == kLogKey ? "backup log" : "save") + " (\"" + key +
                          "\") could not be read: " + error + ".";
    bool kept = false;
    if (services_.dataDir.empty()) {
        message += " There is no data folder to keep it in.";
    } else {
        eng::KeptCopy copy =
            eng::KeptCopies::Keep(services_.dataDir, "unreadable-" + key, engine().clock().LocalNow(), text);
        if (copy) {
            keptUnreadable.push_back(copy.value());
            message += " It was kept in " + copy.value().string() + ". A new one was started.";
            kept = true;
        } else {
            message += " It could not be kept in a file (" + copy.error() + ").";
        }
    }
    ReportProblem(message);
    // The record and the log can both fail in one load, so the messages are joined instead of the
    // second replacing the first.
    if (!loadProblem.empty()) loadProblem += "\n";
    loadProblem += message;
    return kept;
}

void InventorySaver::CheckForSave() {
    if (auto* client = services_.gameService) {
        // A listener id of 0 means none is registered, which keeps a repeated call from adding a
        // second one.
        if (!loadListener_)
            loadListener_ = client->cloudLoadComplete.Add([this](bool ok) { MergeCloudAndDeviceSaves(ok); });
        if (!saveListener_)
            saveListener_ = client->cloudSaveComplete.Add(
                [](bool ok) { Debug().Log(std::string("SaveComplete=") + (ok ? "True" : "False") + " | "); });
    }

    // An offer of the cloud copy that an earlier launch made and the player never answered: the
    // cloud copy is still the one to keep, and to offer again.
    if (services_.gameService && prefs_->HasKey(kCloudOfferKey)) holdCloud_ = true;

    if (prefs_->HasKey(kRecordKey)) {
        const std::string text = prefs_->GetString(kRecordKey);
        eng::Result<SaveData> read = DeSerializeSaveData(text);
        if (read) {
            saveData = std::move(read).value();
            RepairLoaded(text);
        } else {
            // An unreadable record starts a new game in memory. The cloud copy is put on hold
            // first, because the next save would otherwise upload that new game over it.
            recordUnreadable_ = true;
            if (services_.gameService) HoldCloud();
            recordWritable_ = KeepUnreadable(kRecordKey, text, read.error());
            saveData = SaveData::New();
        }
    } else {
        saveData = SaveData::New();
    }

    // The log is read apart from the record, so damage to one does not discard the other.
    if (prefs_->HasKey(kLogKey)) {
        const std::string text = prefs_->GetString(kLogKey);
        eng::Result<BackUpLog> read = DeSerializeLog(text);
        if (read) {
            backUpLog = std::move(read).value();
        } else {
            logWritable_ = KeepUnreadable(kLogKey, text, read.error());
            backUpLog = BackUpLog();
        }
    } else {
        backUpLog = BackUpLog();
    }

    // Comes last, so the listener finds both the record and the backup log in their final state.
    TellDataLoaded();
}

// Serves device and cloud records alike; storedText is the text the record was decoded from, and
// is what gets kept if anything had to be mended.
void InventorySaver::RepairLoaded(const std::string& storedText) {
    const std::vector<std::string> changes = SaveRecordCheck::Repair(saveData, CatalogueSize());
    if (changes.empty()) return;
    // The stored text is kept before anything could write the mended record over it.
    std::string message =
        "The stored save (\"" + std::string(kRecordKey) + "\") held values the game cannot use";
    if (services_.dataDir.empty()) {
        message += "; there is no data folder to keep the original in";
    } else if (eng::KeptCopy copy =
                   eng::KeptCopies::Keep(services_.dataDir, "repaired-" + std::string(kRecordKey),
                                         engine().clock().LocalNow(), storedText)) {
        keptRepaired = copy.value();
        message += "; the original was kept in " + copy.value().string();
    } else {
        // Without the copy the original must stay where it is: play on, but do not save over it.
        recordWritable_ = false;
        message +=
            "; the original could not be kept (" + copy.error() + "), so this device will not save over it";
    }
    ReportProblem(message + ". Mended:");
    for (const std::string& change : changes)
        ReportProblem("  " + change);
    repairs = changes;
}

SaveDataViewContainer InventorySaver::GetSaveDataViewContainer() const {
    eng::Engine* current = eng::Engine::Current();
    const eng::DateTime now = current ? current->clock().LocalNow() : eng::SystemClock().LocalNow();
    return SaveDataViewContainer(saveData, now, 0);
}

void InventorySaver::TellDataLoaded() {
    // The cast gives null when no manager is set or when it does not listen for loaded data, and
    // then nobody is told.
    if (auto* listener = dynamic_cast<IDataLoadedListener*>(firstEnterManager.get()))
        listener->OnDataLoaded();
}

// ---- cloud copy ----

void InventorySaver::SaveToCloud(const std::string& data, const eng::DateTime& date) {
    auto* client = services_.gameService;
    if (!client) return;
    // While the hold lasts, the slot is not even filled, so no later upload can carry the device
    // record over the copy the player has yet to see.
    if (holdCloud_) {
        Debug().LogWarning(
            "The cloud copy is kept until it was offered: the save on this device was unreadable");
        return;
    }
    client->SetCloudSlot(data, date);
    client->UploadToCloud();
}

// Decides, once the cloud has answered, whether its copy is offered to the player. It loads
// nothing itself: LoadCloudSave and DeclineCloudSave carry out the answer.
void InventorySaver::MergeCloudAndDeviceSaves(bool success) {
    auto* client = services_.gameService;
    if (client && loadListener_) {
        // The listener serves one answer and then removes itself; setting the id to 0 lets
        // CheckForSave register it again.
        client->cloudLoadComplete.Remove(loadListener_);
        loadListener_ = 0;
    }
    Debug().Log("Cloud data was loaded. Start Merging");
    if (!success || !client) return;
    Debug().Log("FirstOk");
    Debug().Log("SecondOk"); // the record always exists here
    if (client->CloudData().empty()) {
        ReleaseCloud(); // nothing there to lose
        return;
    }
    Debug().Log("ThirdOk");

    // The minimum date stands when the device time is missing, unreadable or ignored because of
    // the hold, so a cloud copy with a real date counts as newer.
    eng::DateTime device = eng::DateTime::MinValue();
    // A device save that could not be read is no reason to keep the device copy: offer the cloud one.
    if (!holdCloud_)
        if (auto parsed = eng::ParseInvariant(prefs_->GetString(kSaveTimeKey, ""))) device = *parsed;
    const eng::DateTime cloud = client->CloudTime();
    Debug().Log("deviceSaveTime= " + eng::FormatGerman(device));
    Debug().Log("cloudSaveTime= " + eng::FormatGerman(cloud));
    // A cloud copy newer by 0.5 seconds rounds to 0 and is not offered, while 0.6 rounds to 1 and
    // passes the test for being newer.
    const double seconds = std::nearbyint(cloud - device); // ties to even in the default rounding mode
    bool offered = false;
    // A backup uploads the record with a time "SaveTime" does not get: the very record this device holds
    // would look newer at the next launch. The same record is no offer.
    const bool same = !holdCloud_ && prefs_->GetString(kRecordKey, "") == client->CloudData();
    if (seconds > 0 && !same) {
        // Text from outside the game: read it as the device's save is read before offering it.
        if (eng::Result<SaveData> read = DeSerializeSaveData(client->CloudData()); !read) {
            RefuseCloud(read.error());
        } else if (cloudSavesPopUp) {
            cloudSavesPopUp->SetActive(true);
            // Counts as offered only if there is a popup to show; without one no answer could
            // come, and a hold would never end.
            offered = true;
        }
    }
    // While the player has not answered an offer made after an unreadable device save, the cloud
    // copy stays as it is, also over a quit; otherwise the device copy goes up at the next save.
    if (!(holdCloud_ && offered)) ReleaseCloud();
}

void InventorySaver::RefuseCloud(const std::string& error) {
    std::string message =
        "The save in the cloud (from " + eng::FormatGerman(services_.gameService->CloudTime()) +
        ") could not be read: " + error + ". It was not loaded; the save on this device stays.";
    const std::string& text = services_.gameService->CloudData();
    // The same text may be refused twice, once in the merge and once in LoadCloudSave. The file
    // from the first time is then named again instead of writing another.
    if (!keptCloud_.empty() && keptCloudText_ == text) {
        message += " The cloud copy was kept in " + keptCloud_.string() + ".";
    } else if (!services_.dataDir.empty()) {
        if (eng::KeptCopy copy = eng::KeptCopies::Keep(services_.dataDir, "unreadable-cloud",
                                                       engine().clock().LocalNow(), text)) {
            keptCloud_ = copy.value();
            keptCloudText_ = text;
            message += " The cloud copy was kept in " + copy.value().string() + ".";
        } else {
            message += " It could not be kept in a file (" + copy.error() + ").";
        }
    }
    ReportProblem(message);
    cloudProblem = message;
    // The offer is taken down because its save cannot be loaded, and the note tells the player so
    // instead.
    if (cloudSavesPopUp) cloudSavesPopUp->SetActive(false);
    if (cloudRefusedNote) cloudRefusedNote->SetActive(true);
}

// Declining ends the hold, so the next save uploads the device record in place of the cloud copy.
void InventorySaver::DeclineCloudSave() {
    if (cloudSavesPopUp) cloudSavesPopUp->SetActive(false);
    ReleaseCloud();
}

// Sets the flag in memory first, so this session holds back uploads even if the mark cannot be
// written. The mark carries the hold over a restart; CheckForSave looks only at whether it exists.
void InventorySaver::HoldCloud() {
    holdCloud_ = true;
    try {
        prefs_->SetString(kCloudOfferKey, "1");
        prefs_->Flush();
    } catch (const std::exception& e) {
        ReportProblem(std::string("The game could not note that the cloud save is still to be offered: ") +
                      e.what());
    }
}

void InventorySaver::ReleaseCloud() {
    holdCloud_ = false;
    // Without a stored mark there is nothing to delete, which spares a flush on each ordinary
    // launch.
    if (!prefs_->HasKey(kCloudOfferKey)) return;
    prefs_->DeleteKey(kCloudOfferKey);
    try {
        prefs_->Flush();
    } catch (const std::exception& e) {
        ReportProblem(std::string("The game could not note that the cloud save was answered: ") + e.what());
    }
}

// Replaces the record in memory with the cloud copy. An unreadable copy leaves saveData and the
// hold as they were and returns false.
bool InventorySaver::LoadCloudSave() {
    auto* client = services_.gameService;
    if (!client) return false;
    const std::string text = client->CloudData();
    eng::Result<SaveData> read = DeSerializeSaveData(text);
    if (!read) {
        RefuseCloud(read.error());
        return false;
    }
    saveData = std::move(read).value();
    recordUnreadable_ = false;
    ReleaseCloud();
    // Must come before RepairLoaded, which sets the flag back to false when the original of a
    // mended record could not be kept.
    recordWritable_ = true; // the player chose the cloud copy over an unreadable device save
    RepairLoaded(text);
    // Takes over the cloud copy's own time, so the merge does not go on comparing it with the time
    // of the replaced device save.
    prefs_->SetString(kSaveTimeKey, eng::FormatInvariant(client->CloudTime()));
    return true;
}

// The only link between a log entry and its stored text is this key, so the date text that
// SetBackUp receives must have the same format.
std::string InventorySaver::BackUpKey(const eng::DateTime& time) {
    return std::string(kBackUpPrefix) + eng::FormatGerman(time);
}

// Writes the record under a dated key of its own, adds the date to the log, prunes old entries,
// and then saves and uploads the record as well.
bool InventorySaver::CreateBackUpAndSave() {
    if (!gameObject()) return false; // the detached store of Store() keeps nothing
    const eng::DateTime now = engine().clock().LocalNow();
    const std::string key = BackUpKey(now);
    const std::string text = SerializeObject(saveData);
    eng::DotNetList<eng::DateTime>& log = backUpLog.dateTimes;
    try {
        prefs_->SetString(key, text);
        // A second backup within the same second shares its key with the one before: it replaces that
        // entry, so the log never holds two entries of one key (pruning one would delete the other).
        if (!log.Empty() && BackUpKey(log[log.Count() - 1]) == key)
            log.Set(log.Count() - 1, now);
        else
            log.Add(now);
        // New entries go to the end, so index 0 is the one added first. With a limit of 3, a
        // fourth backup would drop entry 0 and keep the other three.
        while (log.Count() > kMaxBackUps) {
            const std::string oldest = BackUpKey(log[0]);
            log.RemoveAt(0);
            // The check above compares only with the last entry. Equal keys can also stand apart,
            // for instance when local time is set back an hour, and the text must stay while
            // another entry uses it.
            bool shared = false;
            for (int i = 0; i < log.Count(); ++i)
                shared = shared || BackUpKey(log[i]) == oldest;
            if (!shared) prefs_->DeleteKey(oldest);
        }
        // Both writes respect the flags from loading: a log or record that could not be kept
        // elsewhere stays untouched, while the dated backup is stored anyway.
        if (logWritable_) prefs_->SetString(kLogKey, SerializeObject(backUpLog));
        Debug().Log("Back up created");
        if (recordWritable_) prefs_->SetString(kRecordKey, text);
        prefs_->Flush();
    } catch (const std::exception& e) {
        ReportProblem(std::string("The backup could not be made: ") + e.what());
        return false;
    }
    SaveToCloud(text, now);
    return true;
}

// Lists the backups from the last added to the first. The id is the index in the log, not in the
// result, so three entries come out with ids 2, 1, 0.
std::vector<SaveDataViewContainer> InventorySaver::GetBackUpViewContainers() const {
    std::vector<SaveDataViewContainer> out;
    if (!prefs_) return out;
    const eng::DotNetList<eng::DateTime>& log = backUpLog.dateTimes;
    for (int i = log.Count() - 1; i >= 0; --i) {
        const eng::DateTime& time = log[i];
        eng::Result<SaveData> read = DeSerializeSaveData(prefs_->GetString(BackUpKey(time), ""));
        if (read) {
            out.emplace_back(read.value(), time, i);
        } else {
            // An unreadable backup still gets a row with its date, marked as not readable, instead
            // of vanishing from the list.
            SaveDataViewContainer unreadable;
            unreadable.id = i;
            unreadable.dateTime = eng::FormatGerman(time);
            unreadable.readable = false;
            out.push_back(unreadable);
        }
    }
    return out;
}

bool InventorySaver::SetBackUp(const std::string& date) {
    if (!gameObject() || !prefs_) return false;
    eng::Result<SaveData> read =
        DeSerializeSaveData(prefs_->GetString(std::string(kBackUpPrefix) + date, ""));
    if (!read) {
        ReportProblem("The backup of " + date + " could not be read: " + read.error() +
                      ". Nothing was changed.");
        return false;
    }
    // Decoding and mending work on a local record, so the running game keeps its own until the
    // restored one is ready.
    SaveData restored = std::move(read).value();
    // What the game cannot use is mended as on every load; the backup itself stays as it was.
    for (const std::string& change : SaveRecordCheck::Repair(restored, CatalogueSize()))
        ReportProblem("The restored backup was mended: " + change);
    saveData = std::move(restored);
    // The restored record becomes the current save at once. A failed write is reported inside
    // SaveWithTime and does not change the result here.
    SaveWithTime();
    return true;
}
