/*
 * Queues prompt text through a coroutine that has no suspension point, so it ends right after the
 * append.
 */
#include "game/manager/TaskPrompterManager.h"

namespace Velmora::Dentwork::Manager {

dw::Routine TaskPrompterManager::AddMessage(std::string message) {
    promptMessages.push(std::move(message));
    co_return;
}

}  // namespace Velmora::Dentwork::Manager
