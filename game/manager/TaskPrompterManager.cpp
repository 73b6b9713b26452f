#include "game/manager/TaskPrompterManager.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::Manager {

dw::Routine TaskPrompterManager::AddMessage(std::string) {
    return DENTWORK_PENDING("TaskPrompterManager::AddMessage");
}

}  // namespace Velmora::Dentwork::Manager
