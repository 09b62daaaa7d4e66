// Cost of a save point: flushing the preference store after one key changed.
#include "platform/services/Prefs.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tf-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// state.range(0): size in bytes of the changed value (the save record is one large base64 text).
void BM_PrefsFlushOneKey(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    {
        eng::SqlitePrefs prefs(dir / "prefs.db");
        for (int i = 0; i < 20; ++i)
            prefs.SetString("key" + std::to_string(i), std::string(64, 'v'));
        prefs.Flush();
        std::string value(static_cast<std::size_t>(state.range(0)), 'A');
        std::size_t n = 0;
        for (auto _ : state) {
            value[n++ % value.size()] ^= 1; // a real change every time
            prefs.SetString("OrrinGraphicsQualityZero", value);
            prefs.Flush();
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsFlushOneKey)->Arg(64)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);

void BM_MemoryPrefsFlushOneKey(benchmark::State& state) {
    eng::MemoryPrefs prefs;
    const std::string value(16 << 10, 'A');
    for (auto _ : state) {
        prefs.SetString("OrrinGraphicsQualityZero", value);
        prefs.Flush();
    }
}
BENCHMARK(BM_MemoryPrefsFlushOneKey);

} // namespace
