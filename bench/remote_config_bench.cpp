// Cost of laying a large remote configuration over the shipped one, beside
// parsing the same file alone (the work a merge cannot avoid), in the same run:
//   Baseline_ParseOverride/N   nlohmann parse of an override with N members
//   RemoteConfigLoad/N         RemoteConfig::Load with that override
// The load must stay a small multiple of the parse as N grows (parsing and
// merging into nlohmann's ordered_json, which looks keys up one by one, took
// over a minute for 80,000 members).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/RemoteConfig.h"

namespace {

namespace fs = std::filesystem;

fs::path OverrideWith(int members) {
    const fs::path file = fs::temp_directory_path() / ("remote-config-bench-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(members) + ".json");
    if (!fs::exists(file)) {
        std::ofstream out(file);
        out << "{";
        for (int i = 0; i < members; ++i) out << (i ? "," : "") << "\"key_" << i << "\":" << i;
        out << ",\"gameplay_speed\":2}";
    }
    return file;
}

void Baseline_ParseOverride(benchmark::State& state) {
    const fs::path file = OverrideWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(file);
        auto doc = nlohmann::json::parse(in);
        benchmark::DoNotOptimize(doc);
    }
}

void RemoteConfigLoad(benchmark::State& state) {
    const fs::path file = OverrideWith(static_cast<int>(state.range(0)));
    sdk::RemoteConfig config;
    for (auto _ : state) {
        config.Load(file);
        benchmark::DoNotOptimize(config);
    }
}

BENCHMARK(Baseline_ParseOverride)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoteConfigLoad)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
