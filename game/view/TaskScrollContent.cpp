/*
 * Fills a task row's tick and text independently, skipping whichever widget is unassigned; the
 * two-argument form simply runs the two single setters.
 */
#include "game/view/TaskScrollContent.h"

#include "engine/core/GameObject.h"

namespace Velmora::Dentwork::View {

void TaskScrollContent::SetContent(bool isCompleted) {
    if (dw::UiImage* tick = tickIcon.Get())
        tick->gameObject()->SetActive(isCompleted);
}

void TaskScrollContent::SetContent(const std::string& taskMessage) {
    if (dw::Text* text = TaskText.Get())
        text->SetText(taskMessage);
}

void TaskScrollContent::SetContent(const std::string& taskMessage, bool isCompleted) {
    SetContent(isCompleted);
    SetContent(taskMessage);
}

}  // namespace Velmora::Dentwork::View
