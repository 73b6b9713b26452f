#include "game/view/CompletedTaskPrompt.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void CompletedTaskPrompt::PromptTask(const std::string& /*taskMessage*/) {
    DENTWORK_PENDING("CompletedTaskPrompt::PromptTask");
}

}  // namespace Velmora::Dentwork::View
