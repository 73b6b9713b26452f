// Start to the first interactive menu frame: the game started windowed (on the offscreen driver
// when SDL_VIDEODRIVER says so) in the main scene, showing one frame of the garage, checking that
// the garage is up and printing a mark, against a bare SDL + GL ES 3 start that prints the same
// mark after swapping one cleared frame (dentwork_bare_start). The two processes are timed
// alternately, from spawn to the mark; "start_exit_ms" and "bare_exit_ms" time them to exit. Every
// start but a player's first finds the generated sprites and sounds in the data folder: the timed
// starts share one folder that an untimed first start filled; "first_start_ms" is a start from an
// empty folder. The "ratio" counter is the median game start over the median bare start; the
// target is 2.

#include <benchmark/benchmark.h>

#include <errno.h>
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

constexpr const char* kReadyMark = "ready";

// Seconds from spawning a process to the line it prints as its mark, and to its exit.
struct StartTimes {
    double toMark = -1;
    double toExit = -1;
};

// Runs `argv` with DENTWORK_DATA_DIR set to `dataDir`, reading its standard output for the line
// kReadyMark; negative times when it could not start, failed or never printed the mark.
StartTimes TimeProcess(const std::vector<std::string>& argv, const std::string& dataDir) {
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
    int output[2];
    if (pipe(output) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    StartTimes times;
    if (failed) {
        close(output[0]);
        return times;
    }
    std::string printed;
    char chunk[4096];
    const std::string mark = std::string(kReadyMark) + "\n";
    for (ssize_t got; (got = read(output[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        printed.append(chunk, static_cast<size_t>(got));
        if (times.toMark < 0 && (printed.starts_with(mark) || printed.find("\n" + mark) != std::string::npos))
            times.toMark = std::chrono::duration<double>(Clock::now() - start).count();
    }
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    times.toExit = std::chrono::duration<double>(Clock::now() - start).count();
    return times;
}

void BM_StartToMenuOverBareStart(benchmark::State& state) {
    std::filesystem::path bin = BinaryDir();
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("dentwork-start-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(scratch);
    std::filesystem::path script = scratch / "first-frame.dws";
    std::ofstream(script) << "frames 1\nexpect-active Views/VehicleSelectionView true\necho " << kReadyMark
                          << "\nquit\n";
    const std::vector<std::string> game = {
        (bin / "dentwork").string(), "--scene", "01_MainMenu", "--script", script.string(), "--windowed"};
    const std::vector<std::string> bare = {(bin / "dentwork_bare_start").string()};
    std::vector<double> games, bares, gameExits, bareExits;
    const std::string data = (scratch / "data").string();
    const StartTimes first = TimeProcess(game, data);
    for (auto _ : state) {
        StartTimes g = TimeProcess(game, data);
        StartTimes b = TimeProcess(bare, data);
        if (first.toMark < 0 || g.toMark < 0 || b.toMark < 0) {
            state.SkipWithError("a start failed (is there a display, or SDL_VIDEODRIVER=offscreen?)");
            break;
        }
        games.push_back(g.toMark);
        bares.push_back(b.toMark);
        gameExits.push_back(g.toExit);
        bareExits.push_back(b.toExit);
        state.SetIterationTime(g.toMark);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    using dw::bench::Percentile;
    const double g = Percentile(games, 0.5), b = Percentile(bares, 0.5);
    state.counters["first_start_ms"] = first.toMark * 1000.0;
    state.counters["start_ms"] = g * 1000.0;
    state.counters["bare_ms"] = b * 1000.0;
    state.counters["start_exit_ms"] = Percentile(gameExits, 0.5) * 1000.0;
    state.counters["bare_exit_ms"] = Percentile(bareExits, 0.5) * 1000.0;
    state.counters["ratio"] = b > 0 ? g / b : 0.0;
}

}  // namespace

BENCHMARK(BM_StartToMenuOverBareStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
