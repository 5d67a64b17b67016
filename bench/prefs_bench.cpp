// Cost of a preferences write and read, beside the file-system work a write
// cannot avoid, measured in the same run and the same folder:
//   Baseline_Pwrite64        a pwrite() of 64 bytes (what a WAL commit must at least do)
//   Baseline_PwriteFdatasync the same plus fdatasync() (a flush per write)
//   Baseline_Pread64         a pread() of 64 bytes
// Each preferences benchmark also runs its baseline after every call and
// reports `x_baseline`, its time over the baseline's; its own time column is
// the call alone. A write must stay far below a frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferencesStore;

const fs::path& BenchFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(std::random_device{}()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// One 64-byte record rewritten in place, as a WAL commit rewrites its frame.
class BaselineFile {
public:
    BaselineFile() : fd_(::open((BenchFolder() / "baseline.bin").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644)) {
        Write();
    }
    ~BaselineFile() { ::close(fd_); }
    void Write() {
        ++buffer_[0];
        if (::pwrite(fd_, buffer_, sizeof buffer_, 0) != sizeof buffer_) std::perror("pwrite");
    }
    void Sync() { ::fdatasync(fd_); }
    void Read() {
        if (::pread(fd_, buffer_, sizeof buffer_, 0) != sizeof buffer_) std::perror("pread");
        benchmark::DoNotOptimize(buffer_);
    }

private:
    int fd_;
    char buffer_[64] = {};
};

enum class Baseline { Write, WriteSync, Read };

// Times `body` per iteration (manual time) and, right after each call, the
// matching baseline operation, so both see the same machine and disk state.
template <typename Body>
void RunAgainstBaseline(benchmark::State& state, Baseline baseline, Body&& body) {
    using Clock = std::chrono::steady_clock;
    BaselineFile file;
    double oursNs = 0;
    double baselineNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        body();
        auto t1 = Clock::now();
        if (baseline == Baseline::Read) {
            file.Read();
        } else {
            file.Write();
            if (baseline == Baseline::WriteSync) file.Sync();
        }
        auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        baselineNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    if (baselineNs > 0) state.counters["x_baseline"] = oursNs / baselineNs;
}

std::unique_ptr<PreferencesStore> FreshStore(PreferencesStore::Durability durability = PreferencesStore::Durability::ProcessKill) {
    fs::path folder = BenchFolder() / ("store-" + std::to_string(static_cast<int>(durability)));
    fs::remove_all(folder);
    auto store = std::make_unique<PreferencesStore>(folder, durability);
    // A realistic store: a few hundred keys already present.
    for (int i = 0; i < 300; ++i) store->SetInt("LevelStars" + std::to_string(i) + "_0", i % 4);
    return store;
}

void Baseline_Pwrite64(benchmark::State& state) {
    BaselineFile file;
    for (auto _ : state) file.Write();
}
BENCHMARK(Baseline_Pwrite64);

void Baseline_PwriteFdatasync(benchmark::State& state) {
    BaselineFile file;
    for (auto _ : state) {
        file.Write();
        file.Sync();
    }
}
BENCHMARK(Baseline_PwriteFdatasync);

void Baseline_Pread64(benchmark::State& state) {
    BaselineFile file;
    for (auto _ : state) file.Read();
}
BENCHMARK(Baseline_Pread64);

void Prefs_SetInt(benchmark::State& state) {
    auto store = FreshStore();
    int32_t value = 0;
    RunAgainstBaseline(state, Baseline::Write, [&] { store->SetInt("LastUnlocked", ++value); });
}
BENCHMARK(Prefs_SetInt)->UseManualTime();

void Prefs_SetString(benchmark::State& state) {
    auto store = FreshStore();
    int64_t tick = int64_t{1} << 62;
    RunAgainstBaseline(state, Baseline::Write, [&] {
        store->SetString("timersValue", "{\"m_data\":[{\"m_id\":1,\"m_endTime\":" + std::to_string(++tick) + "}]}");
    });
}
BENCHMARK(Prefs_SetString)->UseManualTime();

// Flushing every write, for comparison with the default.
void Prefs_SetInt_FlushEachWrite(benchmark::State& state) {
    auto store = FreshStore(PreferencesStore::Durability::PowerLoss);
    int32_t value = 0;
    RunAgainstBaseline(state, Baseline::WriteSync, [&] { store->SetInt("LastUnlocked", ++value); });
}
BENCHMARK(Prefs_SetInt_FlushEachWrite)->UseManualTime();

void Prefs_GetInt(benchmark::State& state) {
    auto store = FreshStore();
    store->SetInt("LastUnlocked", 7);
    RunAgainstBaseline(state, Baseline::Read, [&] { benchmark::DoNotOptimize(store->GetInt("LastUnlocked")); });
}
BENCHMARK(Prefs_GetInt)->UseManualTime();

void Prefs_GetString(benchmark::State& state) {
    auto store = FreshStore();
    store->SetString("GiftsSaveData", "{\"m_openedGifts\":[3,7,12,15]}");
    RunAgainstBaseline(state, Baseline::Read, [&] { benchmark::DoNotOptimize(store->GetString("GiftsSaveData")); });
}
BENCHMARK(Prefs_GetString)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
