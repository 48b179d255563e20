#include "app/SimulateCommand.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <sys/resource.h>

namespace
{
// One whole Normal-against-Normal match on Wasteland, headless, as `rotsoil simulate` plays
// it: game seconds per wall second, and the process's peak resident memory. Run it alone
// (--benchmark_filter=FullMatch) so that the peak is the match's own.
void FullMatch(benchmark::State& state)
{
    SimulateCommand::Options options;
    options.skirmish.map = "Wasteland";
    options.skirmish.race0 = "Humans";
    options.skirmish.race1 = "Humans";
    options.skirmish.seed = 1;
    options.ai0 = "Normal";
    options.ai1 = "Normal";
    options.json = true;
    options.dataDir = ROTSOIL_DATA_DIR;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        SimulateCommand::Run(options, out, err);
        const nlohmann::json report = nlohmann::json::parse(out.str());
        gameSeconds += report["gameSeconds"].get<double>();
        wallSeconds += report["wallSeconds"].get<double>();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_minutes"] = gameSeconds / 60.0 / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(FullMatch)->Iterations(1)->Unit(benchmark::kSecond);
}
