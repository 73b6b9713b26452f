#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Velmora::Dentwork::View {

/// A banner that slides in with a bullet and an upper-case task text, ticks the bullet, slides
/// away and parks, ready for the next prompt.
class CompletedTaskPrompt : public dw::Behaviour {
public:
    /// Plays one prompt of `taskMessage` (2.9 s); does nothing while a prompt is running.
    void PromptTask(const std::string& taskMessage);

    template <class V>
    void Reflect(V& v) {
        v("promptRectTransform", promptRectTransform);
        v("BulletIconImage", BulletIconImage);
        v("TaskText", TaskText);
        v("BulletSprite", BulletSprite);
        v("TickSprite", TickSprite);
    }

private:
    dw::Ref<dw::RectTransform> promptRectTransform;  // content: the banner that moves
    dw::Ref<dw::UiImage> BulletIconImage;            // content: the icon at the start of the line
    dw::Ref<dw::Text> TaskText;                      // content: the task's text
    dw::Ref<dw::Sprite> BulletSprite;                // content: the icon before the tick
    dw::Ref<dw::Sprite> TickSprite;                  // content: the icon after the tick
    bool isReadyToPrompt = true;                     // no prompt is running
};

}  // namespace Velmora::Dentwork::View
