#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/EngineModule.h"

namespace dw {
class AutomationConsole;
class Engine;
class FrameScriptRunner;
}  // namespace dw

namespace Velmora::Dentwork::Web {

/// The browser page's side of the game: the automation console fed one line at a time from the
/// page's script and run frame by frame, the screen points of UI objects for touch tests, the
/// safe-area insets the page measures, and pausing a run when the page is hidden. One exists per
/// engine; the page reaches it through the dw_* functions exported to JavaScript.
class WebPage : public dw::EngineModule {
public:
    /// Module order: before the window pumps the frame's events.
    static constexpr int kOrder = 40;

    explicit WebPage(dw::Engine& engine);
    ~WebPage() override;

    /// The page module of the running engine, or null.
    static WebPage* Current();

    /// Queues one console line for the frames to come.
    void AddConsoleLine(const std::string& line);
    /// 0 while console lines are queued or running, 1 when all passed, 2 after a failure.
    int ConsoleState() const;
    /// What the console printed (output and failures) since the last call.
    std::string TakeConsoleOutput();
    /// Pauses a run in play as its pause button does (the pause panel, controls off).
    void PauseRun();

private:
    dw::Engine& engine_;
    std::ostringstream output_;
    std::unique_ptr<dw::AutomationConsole> console_;
    std::unique_ptr<dw::FrameScriptRunner> runner_;
};

}  // namespace Velmora::Dentwork::Web
