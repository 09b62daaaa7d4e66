// The save store's cost on a late-game record: a full save point (record + "SaveTime" into the
// preference store, flush, cloud hand-off) and the launch-time load.
#include "core/InventorySaver.hpp"
#include "core/SaveJson.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/GameServiceClient.hpp"
#include "platform/services/Prefs.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

SaveData LateGame() {
    std::ifstream in(std::string(TAPFORGE_SHARED_DIR) + "/nrbf/late-game.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    eng::Result<SaveData> save = SaveFromJson(s.str());
    if (!save) throw std::runtime_error("late-game.json: " + save.error());
    return std::move(save).value();
}

// The process id keeps two runs at once apart. Benchmarks within one process share the path, which
// works because each removes it before the next begins; leftovers of an earlier run are cleared
// first.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("tf-save-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

void RunSaves(benchmark::State& state, eng::IPrefs& prefs, const fs::path& dir) {
    eng::LocalGameServiceClient cloud(dir); // outlives the engine, as the store needs
    cloud.Initialize(true, true, false);
    // Destroyed before cloud, as the later local; prefs belongs to the caller and outlives both,
    // so the store's raw pointers stay valid until it is gone.
    eng::HeadlessEngine he;
    auto* store = eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
        SaveStoreServices{&prefs, &cloud, dir});
    store->saveData = LateGame();
    for (auto _ : state) {
        store->SaveWithTime();
        // Polled in the timed part, so work the cloud client leaves for Poll counts towards the
        // save and doesn't pile up over the iterations.
        cloud.Poll();
    }
    // Read back from the preferences, so the figure is the length of the text really stored.
    state.counters["chars"] = static_cast<double>(prefs.GetString(InventorySaver::kRecordKey).size());
}

void BM_SaveWithTime_Sqlite(benchmark::State& state) {
    // Declared before prefs and so destroyed after it: the database is closed before its directory
    // is deleted.
    TempDir dir;
    eng::SqlitePrefs prefs = eng::SqlitePrefs::InDataDir(dir.path);
    RunSaves(state, prefs, dir.path);
}

void BM_SaveWithTime_Memory(benchmark::State& state) {
    TempDir dir;
    // The same save without SQLite; the gap between the two figures is what the database costs.
    eng::MemoryPrefs prefs;
    RunSaves(state, prefs, dir.path);
}

// Serialise + base64 alone, the part the reference serializer's figure covers.
void BM_SerializeObject(benchmark::State& state) {
    const SaveData save = LateGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(InventorySaver::SerializeObject(save));
}

// The launch path: both stored texts decoded into the store.
void BM_CheckForSave(benchmark::State& state) {
    // Memory preferences keep database reads out of the load time.
    eng::MemoryPrefs prefs;
    prefs.SetString(InventorySaver::kRecordKey, InventorySaver::SerializeObject(LateGame()));
    BackUpLog log;
    for (int i = 0; i < 5; ++i)
        log.dateTimes.Add(eng::DateTime::FromParts(2026, 1, 1 + i, 10, 0, 0));
    prefs.SetString(InventorySaver::kLogKey, InventorySaver::SerializeObject(log));
    eng::HeadlessEngine he;
    auto* store = eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
        SaveStoreServices{&prefs, nullptr, {}});
    for (auto _ : state) {
        store->CheckForSave();
        benchmark::DoNotOptimize(store->saveData.savedItems.Count());
    }
    // Checked once after the loop, so a load that failed is reported as an error rather than as a
    // fast time.
    if (!store->loadProblem.empty()) state.SkipWithError(store->loadProblem.c_str());
}

BENCHMARK(BM_SaveWithTime_Sqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveWithTime_Memory)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SerializeObject)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckForSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
