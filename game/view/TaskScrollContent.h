#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Velmora::Dentwork::View {

/// One row of a task list: the task's text and a tick shown when the task is done.
class TaskScrollContent : public dw::Behaviour {
public:
    /// Shows the tick exactly when `isCompleted`.
    void SetContent(bool isCompleted);
    /// Sets the row's text.
    void SetContent(const std::string& taskMessage);
    /// Sets the row's text (keeps a text literal from choosing the tick overload).
    void SetContent(const char* taskMessage) { SetContent(std::string(taskMessage)); }
    /// Sets the tick, then the text.
    void SetContent(const std::string& taskMessage, bool isCompleted);

    template <class V>
    void Reflect(V& v) {
        v("TaskText", TaskText);
        v("tickIcon", tickIcon);
    }

private:
    dw::Ref<dw::Text> TaskText;     // content: the task's text
    dw::Ref<dw::UiImage> tickIcon;  // content: the done mark
};

}  // namespace Velmora::Dentwork::View
