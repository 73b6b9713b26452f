#include "game/view/ViewManager.h"

namespace Velmora::Dentwork::View {

void ViewManager::InternalInit() {
    if (GamePlayView* gamePlay = gamePlayView())
        gamePlay->SetViewActive(false);
}

}  // namespace Velmora::Dentwork::View
