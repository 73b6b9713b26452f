#include "game/view/TaskScrollContent.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void TaskScrollContent::SetContent(bool /*isCompleted*/) {
    DENTWORK_PENDING("TaskScrollContent::SetContent");
}

void TaskScrollContent::SetContent(const std::string& /*taskMessage*/) {
    DENTWORK_PENDING("TaskScrollContent::SetContent");
}

void TaskScrollContent::SetContent(const std::string& /*taskMessage*/, bool /*isCompleted*/) {
    DENTWORK_PENDING("TaskScrollContent::SetContent");
}

}  // namespace Velmora::Dentwork::View
