/*
 * Supplies stateless helpers for panels: chained pop-ins, reward sums with a counting total, the
 * replay and the click sound. Work that runs later lives in tweens and callbacks that hold Refs
 * and test them when they fire, so a piece, text or panel destroyed in the meantime is skipped.
 * PopInSteps and ScheduleTotalCountUp first kill the tweens on what they animate, so starting them
 * again does not compete with an earlier run.
 */
#include "game/view/PanelSupport.h"

#include "engine/vehiclekit/ReplayRecorder.h"

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/levels/LevelManager.h"
#include "game/manager/AudioManager.h"
#include "game/view/HudView.h"

namespace Velmora::Dentwork::View {

namespace {

using Steps = std::vector<std::vector<dw::Ref<dw::GameObject>>>;

// Grows the pieces of step `index` and, when its first live piece has finished, the next step.
void PopStep(std::shared_ptr<const Steps> steps, size_t index, std::function<void()> onDone) {
    // A step without a live piece starts no tween, so the loop moves straight on instead of
    // waiting. With steps {A}, {} and {B}, the end of A calls this with index 1, which finds
    // nothing to grow, and B starts at once.
    for (; index < steps->size(); ++index) {
        dw::TweenHandle leader;
        for (const dw::Ref<dw::GameObject>& piece : (*steps)[index]) {
            if (!piece)
                continue;
            dw::TweenHandle pop = dw::Tween::Scale(*piece->transform(), 1.0f, PanelSupport::kPopSeconds)
                                      .SetEase(dw::Ease::OutBack);
            // The pieces of a step start together and take the same kPopSeconds, so the end of the
            // first one stands for the end of the step.
            if (!leader.IsActive())
                leader = pop;
        }
        if (leader.IsActive()) {
            // The shared pointer keeps the list alive between steps, after the caller's own vector
            // may be gone. The lambda is mutable so that onDone can be moved along the chain.
            leader.OnComplete([steps, index, onDone = std::move(onDone)]() mutable {
                PopStep(steps, index + 1, std::move(onDone));
            });
            return;
        }
    }
    // With no live piece in the whole list this is reached directly, so onDone runs before
    // PopInSteps returns.
    if (onDone)
        onDone();
}

}  // namespace

void PanelSupport::PopInSteps(const std::vector<std::vector<dw::Ref<dw::GameObject>>>& steps,
                              std::function<void()> onDone) {
    // Every step is shrunk before the first one grows; otherwise the blocks of later steps would
    // stand at full size while waiting their turn.
    for (const auto& step : steps) {
        for (const dw::Ref<dw::GameObject>& piece : step) {
            if (piece) {
                dw::Tween::KillAll(*piece->transform());
                piece->transform()->SetLocalScale(glm::vec3(0.0f));
            }
        }
    }
    PopStep(std::make_shared<const Steps>(steps), 0, std::move(onDone));
}

dw::TweenHandle PanelSupport::CountUp(dw::Text& text, float startValue, float endValue) {
    dw::Ref<dw::Text> target(&text);
    return dw::Tween::Value(startValue, endValue, kCountUpSeconds,
                            [target](float value) {
                                if (target)
                                    target->SetText(HudView::FormatCash(value));
                            })
        .SetDelay(kCountUpDelay)
        .SetTarget(&text);
}

int32_t PanelSupport::FillBreakdown(dw::Text* countText, dw::Text* cashText, dw::Text* bonusText,
                                    int numberOfCurshedParts, int levelBounus) {
    // The sum does not depend on the texts, so a panel lacking some still gets the right total: 3
    // parts and a bonus of 100 give 150 + 100 = 250.
    const int32_t partsCash = numberOfCurshedParts * kCashPerCrushedPart;
    if (countText)
        countText->SetText(std::to_string(numberOfCurshedParts) + "x" + std::to_string(kCashPerCrushedPart));
    if (cashText)
        cashText->SetText(std::to_string(partsCash));
    if (bonusText)
        bonusText->SetText(std::to_string(levelBounus));
    return levelBounus + partsCash;
}

void PanelSupport::ScheduleTotalCountUp(dw::Text* totalText, int32_t totalCash) {
    if (!totalText)
        return;
    // Both the delayed start below and the count itself target this text, so one kill stops
    // whichever is pending.
    dw::Tween::KillAll(*totalText);
    totalText->SetText("0");
    dw::Ref<dw::Text> target(totalText);
    // CountUp adds its own delay, so the total begins to move about 1 s after this call and
    // settles at about 1.5 s.
    dw::Tween::DelayedCall(kTotalCountUpStart, [target, totalCash] {
        if (target)
            CountUp(*target, 0.0f, static_cast<float>(totalCash));
    }).SetTarget(totalText);
}

void PanelSupport::PlayReplay(dw::GameObject& panel) {
    dw::ReplayRecorder* replay = dw::ReplayRecorder::main();
    if (!replay || replay->isPlaying())
        return;
    dw::Ref<dw::GameObject> shown = &panel;
    // The replay is shown alone: the panels' canvas (the top bar, the run's read-outs and controls)
    // rests until it ends.
    dw::Canvas* canvas = panel.GetComponentInParent<dw::Canvas>();
    // Only a canvas that is enabled now is remembered, so one that was already off is not switched
    // on when the replay ends.
    dw::Ref<dw::Canvas> resting = canvas && canvas->enabled() ? canvas : nullptr;
    // The panel and canvas are hidden only once Play has accepted; if it returns false, both stay
    // as they are.
    if (replay->Play(1.0f, [shown, resting] {
            if (dw::Canvas* c = resting.Get())
                c->SetEnabled(true);
            if (dw::GameObject* p = shown.Get())
                p->SetActive(true);
        })) {
        panel.SetActive(false);
        if (dw::Canvas* c = resting.Get())
            c->SetEnabled(false);
    }
}

void PanelSupport::PlayClick() {
    if (Manager::AudioManager* audio = Manager::AudioManager::Instance())
        audio->PlayButtonClickSound();
}

int PanelSupport::SelectedLevelIndex() {
    Levels::Manager::LevelManager* levels = Levels::Manager::LevelManager::Instance();
    return levels ? levels->GetSelectedLevelIndex() : 0;
}

}  // namespace Velmora::Dentwork::View
