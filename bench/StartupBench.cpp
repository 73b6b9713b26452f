// Start to the first interactive menu frame: the game started windowed (on the offscreen driver
// when SDL_VIDEODRIVER says so) in the main scene, running one frame of the garage and quitting,
// against a bare SDL + GL ES 3 start that swaps one cleared frame (dentwork_bare_start). The two
// processes are timed alternately, start to exit. Every start but a player's first finds the
// generated sprites and sounds in the data folder: the timed starts share one folder that an
// untimed first start filled; "first_start_ms" is a start from an empty folder.
// The "ratio" counter is the median game start over the median bare start; the target is 2.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Percentile.h"

extern char** environ;

namespace {

std::filesystem::path BinaryDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Runs `argv` with DENTWORK_DATA_DIR set to `dataDir`; the seconds from spawn to exit, or a
// negative value when it could not start or failed.
double TimeProcess(const std::vector<std::string>& argv, const std::string& dataDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("DENTWORK_DATA_DIR=" + dataDir);
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (failed)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_StartToMenuOverBareStart(benchmark::State& state) {
    std::filesystem::path bin = BinaryDir();
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("dentwork-start-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(scratch);
    std::filesystem::path script = scratch / "first-frame.dws";
    std::ofstream(script) << "frames 1\nexpect-active Views/VehicleSelectionView true\nquit\n";
    const std::vector<std::string> game = {
        (bin / "dentwork").string(), "--scene", "01_MainMenu", "--script", script.string(), "--windowed"};
    const std::vector<std::string> bare = {(bin / "dentwork_bare_start").string()};
    std::vector<double> games, bares;
    const std::string data = (scratch / "data").string();
    const double first = TimeProcess(game, data);
    for (auto _ : state) {
        double g = TimeProcess(game, data);
        double b = TimeProcess(bare, data);
        if (first < 0 || g < 0 || b < 0) {
            state.SkipWithError("a start failed (is there a display, or SDL_VIDEODRIVER=offscreen?)");
            break;
        }
        games.push_back(g);
        bares.push_back(b);
        state.SetIterationTime(g);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    double g = dw::bench::Percentile(games, 0.5), b = dw::bench::Percentile(bares, 0.5);
    state.counters["first_start_ms"] = first * 1000.0;
    state.counters["start_ms"] = g * 1000.0;
    state.counters["bare_ms"] = b * 1000.0;
    state.counters["ratio"] = b > 0 ? g / b : 0.0;
}

}  // namespace

BENCHMARK(BM_StartToMenuOverBareStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
