#include <memory>

#include "engine/core/Engine.h"
#include "game/GameMain.h"
#include "web/WebPage.h"

// The browser build's entry: the page module joins the engine, then the game starts as on desktop.
// The page (web/page/dentwork.js) has mounted the saved data folder and passes its arguments.
int main(int argc, char** argv) {
    dw::Engine::RegisterModule(Velmora::Dentwork::Web::WebPage::kOrder, [](dw::Engine& engine) {
        return std::make_unique<Velmora::Dentwork::Web::WebPage>(engine);
    });
    return Velmora::Dentwork::GameMain(argc, argv);
}
