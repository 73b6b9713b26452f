#include "game/view/ViewManager.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void ViewManager::InternalInit() {
    DENTWORK_PENDING("ViewManager::InternalInit");
}

}  // namespace Velmora::Dentwork::View
