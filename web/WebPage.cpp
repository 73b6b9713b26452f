#include "web/WebPage.h"

#include <emscripten.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Tilt.h"
#include "engine/render/Screen.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/ConsoleInputCommands.h"
#include "engine/ui/FrameScriptRunner.h"
#include "game/manager/GameManager.h"
#include "game/view/GamePlayView.h"
#include "game/view/HudView.h"
#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::Web {

namespace {
WebPage* current = nullptr;
}  // namespace

WebPage::WebPage(dw::Engine& engine)
    : engine_(engine),
      console_(std::make_unique<dw::AutomationConsole>(engine, output_, output_)),
      runner_(std::make_unique<dw::FrameScriptRunner>(*console_, output_)) {
    current = this;
    engine.SetBetweenFrames([this] { runner_->Step(); });
    // Lines the page was given before the game started run from the very first frame.
    EM_ASM({
        if (window.dentwork && window.dentwork.flushPending)
            window.dentwork.flushPending();
    });
}

WebPage::~WebPage() {
    engine_.SetBetweenFrames(nullptr);
    if (current == this)
        current = nullptr;
}

WebPage* WebPage::Current() {
    return current;
}

void WebPage::AddConsoleLine(const std::string& line) {
    runner_->Add(line);
}

int WebPage::ConsoleState() const {
    if (runner_->Failed())
        return 2;
    return runner_->Busy() ? 0 : 1;
}

std::string WebPage::TakeConsoleOutput() {
    std::string text = output_.str();
    output_.str({});
    return text;
}

void WebPage::PauseRun() {
    Manager::GameManager* game = Manager::GameManager::Instance();
    View::ViewManager* views = View::ViewManager::Instance();
    View::GamePlayView* gameplay = views ? views->gamePlayView() : nullptr;
    View::HudView* hud = views ? views->hudView() : nullptr;
    // Only a run in play pauses: over the menus, or with a run already paused, nothing changes.
    if (!game || !hud || !gameplay || !game->vehicleBehaviour() || game->IsGamePaused() ||
        !gameplay->gameObject()->activeInHierarchy())
        return;
    dw::Debug::Log("#Tegrin The page is hidden: the run is paused");
    hud->OnPauseClick();
}

}  // namespace Velmora::Dentwork::Web

using Velmora::Dentwork::Web::WebPage;

// The page's calls. Strings returned stay valid until the next call of the same function.
extern "C" {

EMSCRIPTEN_KEEPALIVE void dw_console_add(const char* line) {
    if (WebPage* page = WebPage::Current())
        page->AddConsoleLine(line ? line : "");
}

EMSCRIPTEN_KEEPALIVE int dw_console_state() {
    WebPage* page = WebPage::Current();
    return page ? page->ConsoleState() : 2;
}

EMSCRIPTEN_KEEPALIVE const char* dw_console_output() {
    static std::string text;
    WebPage* page = WebPage::Current();
    text = page ? page->TakeConsoleOutput() : "";
    return text.c_str();
}

// Writes the screen point (pixels, y up) where a finger presses the object at `path`, and the
// screen's size; false when there is no such active object.
EMSCRIPTEN_KEEPALIVE int dw_screen_point(const char* path, float* xywh) {
    std::string problem;
    dw::GameObject* go = dw::AutomationConsole::FindPath(path ? path : "", problem);
    if (!go || !go->activeInHierarchy())
        return 0;
    glm::vec2 at = dw::ScreenCentre(*go);
    xywh[0] = at.x;
    xywh[1] = at.y;
    xywh[2] = static_cast<float>(dw::Screen::width());
    xywh[3] = static_cast<float>(dw::Screen::height());
    return 1;
}

// The unsafe margins the page measured (CSS env(safe-area-inset-*)), in screen pixels.
EMSCRIPTEN_KEEPALIVE void dw_set_safe_insets(int left, int right, int top, int bottom) {
    dw::Screen::SetSafeInsetsInternal(left, right, top, bottom);
}

// A reading of the browser's device orientation (a deviceorientation event's beta and gamma,
// degrees): tilt steering reads the phone's turn from it.
EMSCRIPTEN_KEEPALIVE void dw_device_orientation(float beta, float gamma) {
    dw::Tilt::FeedDeviceOrientation(beta, gamma);
}

EMSCRIPTEN_KEEPALIVE void dw_page_hidden() {
    if (WebPage* page = WebPage::Current())
        page->PauseRun();
}
}
