/*
 * Plays a task message as a chain of two slides on one banner. PromptTask claims isReadyToPrompt,
 * sets icon and text, and starts the slide in; its completion swaps in the tick and starts the
 * slide out, whose completion parks the banner and releases the flag.
 */
#include "game/view/CompletedTaskPrompt.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

namespace Velmora::Dentwork::View {

namespace {

constexpr float kSlideInTime = 1.15f;   // seconds, to the reading position
constexpr float kSlideOutTime = 1.75f;  // seconds, up and away after the tick
const glm::vec3 kReadPosition{-350.0f, 0.0f, 0.0f};
const glm::vec3 kAwayPosition{-350.0f, 350.0f, 0.0f};
const glm::vec3 kParkPosition{500.0f, 0.0f, 0.0f};

void ShowIcon(dw::UiImage* icon, dw::Sprite* sprite) {
    if (!icon)
        return;
    icon->SetSprite(sprite);
    // The size follows the sprite, so bullet and tick may differ in size without being stretched.
    icon->SetNativeSize();
}

}  // namespace

void CompletedTaskPrompt::PromptTask(const std::string& taskMessage) {
    if (!isReadyToPrompt)
        return;  // one prompt at a time: the message is dropped
    dw::RectTransform* banner = promptRectTransform.Get();
    if (!banner) {
        dw::Debug::LogError("#Tegrin CompletedTaskPrompt has no banner; the prompt is not shown");
        return;
    }
    // Claimed only after the banner check, so a missing banner does not block later prompts.
    isReadyToPrompt = false;
    ShowIcon(BulletIconImage.Get(), BulletSprite.Get());
    if (dw::Text* text = TaskText.Get()) {
        std::string upper = taskMessage;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        text->SetText(upper);
    }
    dw::Ref<CompletedTaskPrompt> self(this);
    dw::UiTweens::AnchorPos3D(*banner, kReadPosition, kSlideInTime).OnComplete([self] {
        CompletedTaskPrompt* prompt = self.Get();
        dw::RectTransform* rect = prompt ? prompt->promptRectTransform.Get() : nullptr;
        if (!rect)
            return;
        ShowIcon(prompt->BulletIconImage.Get(), prompt->TickSprite.Get());
        dw::UiTweens::AnchorPos3D(*rect, kAwayPosition, kSlideOutTime).OnComplete([self] {
            CompletedTaskPrompt* done = self.Get();
            if (!done)
                return;
            // A jump without a tween, so the next prompt slides in from x = 500 again.
            if (dw::RectTransform* parked = done->promptRectTransform.Get())
                parked->SetAnchoredPosition3D(kParkPosition);
            done->isReadyToPrompt = true;
        });
    });
}

}  // namespace Velmora::Dentwork::View
