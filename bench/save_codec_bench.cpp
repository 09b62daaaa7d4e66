// Time of a save (serialize + base64) and of a load (base64 + strict read) of a late-game record.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/SaveCodec.hpp"
#include "core/SaveJson.hpp"

namespace {

// Parsed once, on the first call, and shared by both benchmarks. The stream isn't checked: an
// unreadable file reaches SaveFromJson as empty text. If parsing throws, the static stays unset
// and the next call tries again.
const SaveData& LateGame() {
    static const SaveData save = [] {
        std::ifstream in(std::string(TAPFORGE_SHARED_DIR) + "/nrbf/late-game.json", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        auto r = SaveFromJson(s.str());
        if (!r) throw std::runtime_error(r.error());
        return std::move(r).value();
    }();
    return save;
}

void BM_SaveLateGame(benchmark::State& state) {
    const SaveData& save = LateGame();
    std::size_t chars = 0;
    for (auto _ : state) {
        // Built afresh each pass, so allocating the text is part of the figure.
        std::string text = EncodeSave(save);
        chars = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["base64_chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_SaveLateGame);

void BM_LoadLateGame(benchmark::State& state) {
    // Encoded outside the loop, so only decoding is timed.
    const std::string text = EncodeSave(LateGame());
    for (auto _ : state) {
        auto r = DecodeSave(text);
        if (!r) state.SkipWithError(r.error().c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LoadLateGame);

} // namespace
