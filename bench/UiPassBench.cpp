// The UI pass (layout and draw list) of the shipped game's showroom and level map per frame:
// with nothing changed, with one text changed, and with one panel moved through its Transform.
// The "ratio" counter is the cost with the change over the cost without.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace {

enum class Change { None, Text, Move };

// A screen to measure: `into` holds the script lines that lead from the splash scene to it, and
// the two paths name the objects a frame may change.
struct Screen {
    std::vector<std::string> into;
    const char* text;   // a text that a frame changes
    const char* panel;  // a panel that a frame moves
};

const Screen kShowroom = {
    {"wait 9"}, "Views/TopBar/CashBox/CashText", "Views/VehicleSelectionView/MainButton"};
const Screen kLevelMap = {{"wait 9", "click Views/VehicleSelectionView/MainButton", "wait 1.5",
                           "click Views/ModeSelectionView/TrailsBtn", "wait 2"},
                          "Views/LevelSelectionView/ModeName",
                          "Views/LevelSelectionView/StartButton"};

// Returns the seconds for all `frames` passes together, or 0 after marking the benchmark as
// skipped. Each call opens its own session, so a changed text or moved panel never carries over
// into the next measurement.
double PassSeconds(const Screen& screen, Change change, benchmark::State& state, int frames) {
    bench::GameSession session("00_Splash");
    std::string problem;
    if (!session.Run(screen.into, problem)) {
        state.SkipWithError(problem.c_str());
        return 0;
    }
    dw::GameObject* textObject = dw::AutomationConsole::FindPath(screen.text, problem);
    dw::GameObject* panelObject = dw::AutomationConsole::FindPath(screen.panel, problem);
    dw::Text* text = textObject ? textObject->GetComponentInChildren<dw::Text>() : nullptr;
    if (!text || !panelObject) {
        state.SkipWithError(("no " + std::string(screen.text) + " or " + screen.panel).c_str());
        return 0;
    }
    dw::Transform* panel = panelObject->transform();
    dw::UiModule* ui = dw::UiModule::Current();
    dw::UiDrawList list;
    const std::string original = text->text();
    const glm::vec3 home = panel->localPosition();
    // The clock starts only after the session, the script and the lookups, so none of their cost
    // is counted.
    auto start = std::chrono::steady_clock::now();
    // Alternating values keep the work coming: a text "X" becomes "X0" on frame 0 and "X" again on
    // frame 1. The panel is set to its home position on frame 0 and one unit along x on frame 1,
    // so from then on each frame's position differs from the last.
    for (int i = 0; i < frames; ++i) {
        if (change == Change::Text)
            text->SetText(i % 2 ? original : original + "0");
        else if (change == Change::Move)
            panel->SetLocalPosition(home + glm::vec3(static_cast<float>(i % 2), 0, 0));
        // Called directly instead of through a whole engine frame, so the time holds just the
        // change, the pass and the clearing of the reused list.
        ui->BuildDrawList(list);
        list.Clear();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(benchmark::State& state, const Screen& screen, Change change) {
    constexpr int kFrames = 2000;
    double changed = 0, still = 0;
    for (auto _ : state) {
        double seconds = PassSeconds(screen, change, state, kFrames);
        // With no change the run is its own baseline, which makes the ratio exactly 1; otherwise a
        // second session measures the unchanged screen.
        still += change == Change::None ? seconds : PassSeconds(screen, Change::None, state, kFrames);
        changed += seconds;
        // The reported time is per frame, not per iteration of 2000 frames.
        state.SetIterationTime(seconds / kFrames);
    }
    auto frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = changed * 1e6 / frames;
    state.counters["still_us_per_frame"] = still * 1e6 / frames;
    state.counters["ratio"] = still > 0 ? changed / still : 0.0;
}

// Every screen with every change, registered from one table.
const bool kRegistered = [] {
    struct Entry {
        const char* name;
        const Screen* screen;
        Change change;
    } entries[] = {{"BM_UiPassShowroomStill", &kShowroom, Change::None},
                   {"BM_UiPassShowroomText", &kShowroom, Change::Text},
                   {"BM_UiPassShowroomMove", &kShowroom, Change::Move},
                   {"BM_UiPassLevelMapStill", &kLevelMap, Change::None},
                   {"BM_UiPassLevelMapText", &kLevelMap, Change::Text},
                   {"BM_UiPassLevelMapMove", &kLevelMap, Change::Move}};
    for (const Entry& e : entries) {
        // The entry is captured by value because the table is gone when the benchmark runs; the
        // screens it points to have static lifetime.
        benchmark::RegisterBenchmark(e.name, [e](benchmark::State& s) { Run(s, *e.screen, e.change); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(2);
    }
    return true;
}();

}  // namespace
