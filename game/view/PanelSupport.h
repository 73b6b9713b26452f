#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

namespace Velmora::Dentwork::View {

/// What the result and pause panels share: the step-by-step pop-in of a panel's blocks, the reward
/// breakdown and the count-up of its total, the click sound and the selected level's index.
class PanelSupport {
public:
    /// Seconds each step of a pop-in takes.
    static constexpr float kPopSeconds = 0.3f;
    /// Seconds a count-up waits before it moves, and seconds it then takes.
    static constexpr float kCountUpDelay = 0.5f;
    static constexpr float kCountUpSeconds = 0.5f;
    /// Seconds between filling a breakdown and starting its total's count-up.
    static constexpr float kTotalCountUpStart = 0.5f;
    /// Cash paid per crushed part.
    static constexpr int32_t kCashPerCrushedPart = 50;

    /// Sets every piece of every step to scale zero, then grows the pieces of each step to one
    /// together (0.3 s, ease-out-back), each step starting when the previous one has finished;
    /// `onDone` runs after the last step. Missing pieces are skipped.
    static void PopInSteps(const std::vector<std::vector<dw::Ref<dw::GameObject>>>& steps,
                           std::function<void()> onDone);
    /// Counts `text` from `startValue` to `endValue`: 0.5 s after a 0.5 s delay, linear, shown as the top bar
    /// shows cash (at least two digits). The tween targets the text, so KillAll(text) stops it.
    static dw::TweenHandle CountUp(dw::Text& text, float startValue, float endValue);
    /// Fills a breakdown ("7x50", 350 and the bonus) and returns its total, `levelBounus` + 50 per
    /// crushed part. Missing texts are skipped.
    static int32_t FillBreakdown(dw::Text* countText, dw::Text* cashText, dw::Text* bonusText,
                                 int numberOfCurshedParts, int levelBounus);
    /// Shows 0 in `totalText`, stops any count-up already on it, and 0.5 s later starts its
    /// CountUp from 0 to `totalCash`.
    static void ScheduleTotalCountUp(dw::Text* totalText, int32_t totalCash);
    /// Hides `panel` and the canvas it is drawn on, plays the run's replay and shows both again
    /// when it ends; a run without a recording keeps the panel as it is.
    static void PlayReplay(dw::GameObject& panel);
    /// Plays the button click sound (when the audio manager is there).
    static void PlayClick();
    /// The index of the level selected on the map (0 without a level manager).
    static int SelectedLevelIndex();
};

}  // namespace Velmora::Dentwork::View
