#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/view/ViewDependencies.h"

namespace Velmora::Dentwork::View {

/// One level entry of the level map: a knob, a circle with the two-digit level number, a glow,
/// two rings turning around the selected entry, a lock, and for challenge and bonus levels a
/// labelled container in place of the number circle. Clicking it selects the level.
class LevelScrollContent : public dw::Behaviour {
public:
    /// The entry's button.
    dw::Button* LevelButton() const { return levelButton.Get(); }
    /// Stores the level and the five pictures and shows the level by its trail mode.
    void Init(int levelIndex, const std::string& levelName, bool isLocked,
              Levels::Core::TrailsMode trailsMode, dw::Sprite* bgNormalSprite, dw::Sprite* bgSelectedSprite,
              dw::Sprite* lockSprite, dw::Sprite* bgCircleCompletedSprite, dw::Sprite* bgCircleLockedSprite);
    /// Writes the level number ("00" format, from 01) and, for challenge and bonus, the title.
    void SetLevelContent(int levelIndex, const std::string& levelTittle, bool isLocked,
                         Levels::Core::TrailsMode trailsMode);
    /// Shows the lock state in the container of `trailsMode`.
    void SetContentLock(bool isLocked, Levels::Core::TrailsMode trailsMode);
    /// Sets the knob and circle pictures, the number, the glow and the rings for the lock state.
    void SetContentKnob(bool isLocked);
    /// As SetContentKnob(isLocked), then the selected knob picture for an unlocked selected entry.
    void SetContentKnob(bool isLocked, bool isLastSelected);
    /// Turns the highlight (knob, glow, circle picture, rings) on or off.
    void SetSelectedContent(bool isLastSelected);
    /// Shows or hides the rings and pops the number circle; 1.5 s later the rings turn or pause.
    void SetLevelRingHolder(bool isActive);
    /// Turns on the entry canvas's sorting override with order 4, above the map panels.
    void InitCanvasComponent();
    /// Selects this entry's level; a locked one also shows "LOCKED!!".
    void OnContentClick();

    /// Sets up the canvas and starts the endless ring rotations.
    void Start() override;
    /// The rings turn on while the map shows this entry and they are meant to turn.
    void OnEnable() override;
    /// The rings stop turning while the map is hidden (a run): nobody sees them.
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("LevelKnobImage", LevelKnobImage);
        v("GlowScopeImage", GlowScopeImage);
        v("RingClockWiseImage", RingClockWiseImage);
        v("RingAntiClockWiseImage", RingAntiClockWiseImage);
        v("LevelLockImage", LevelLockImage);
        v("LevelNumberContainer", LevelNumberContainer);
        v("LevelText", LevelText);
        v("levelButton", levelButton);
        v("levelRingHolder", levelRingHolder);
        v("challengeLevelTittleText", challengeLevelTittleText);
        v("challegeLevelLockImage", challegeLevelLockImage);
        v("challengeLevelIconImage", challengeLevelIconImage);
        v("challengeLevelContainer", challengeLevelContainer);
        v("bonusLevelTittleText", bonusLevelTittleText);
        v("bonusLevelLockImage", bonusLevelLockImage);
        v("bonusLevelIconImage", bonusLevelIconImage);
        v("bonusLevelContainer", bonusLevelContainer);
        v.Method("OnContentClick", &LevelScrollContent::OnContentClick);
    }

private:
    /// Plays or pauses both ring rotations.
    void TurnRings(bool turn);

    dw::Ref<dw::UiImage> LevelKnobImage;              // content: the knob
    dw::Ref<dw::UiImage> GlowScopeImage;              // content: the glow
    dw::Ref<dw::UiImage> RingClockWiseImage;          // content
    dw::Ref<dw::UiImage> RingAntiClockWiseImage;      // content
    dw::Ref<dw::UiImage> LevelLockImage;              // content: the lock of a trail-track level
    dw::Ref<dw::UiImage> LevelNumberContainer;        // content: the number circle
    dw::Ref<dw::Text> LevelText;                      // content: the level number
    dw::Ref<dw::Button> levelButton;                  // content
    dw::Ref<dw::GameObject> levelRingHolder;          // content: holds the two rings
    dw::Ref<dw::Text> challengeLevelTittleText;       // content
    dw::Ref<dw::UiImage> challegeLevelLockImage;      // content
    dw::Ref<dw::UiImage> challengeLevelIconImage;     // content
    dw::Ref<dw::GameObject> challengeLevelContainer;  // content
    dw::Ref<dw::Text> bonusLevelTittleText;           // content
    dw::Ref<dw::UiImage> bonusLevelLockImage;         // content
    dw::Ref<dw::UiImage> bonusLevelIconImage;         // content
    dw::Ref<dw::GameObject> bonusLevelContainer;      // content
    dw::Ref<dw::Sprite> bgNormalSprite;               // given by Init
    dw::Ref<dw::Sprite> bgSelectedSprite;             // given by Init
    dw::Ref<dw::Sprite> lockSprite;                   // given by Init
    dw::Ref<dw::Sprite> bgCircleCompletedSprite;      // given by Init
    dw::Ref<dw::Sprite> bgCircleLockedSprite;         // given by Init
    bool isLocked = true;
    int32_t levelIndex = 0;                 // the level this entry shows
    std::string levelName;                  // kept from Init
    Levels::Core::TrailsMode trailsMode{};  // None until Init
    dw::Ref<dw::Canvas> canvas;             // the entry's own canvas, taken on the first frame
    dw::TweenHandle clockWiseTween;         // the endless clockwise ring rotation
    dw::TweenHandle antiClockWiseTween;     // the endless anticlockwise ring rotation
    bool ringsTurning = false;              // the rings are shown, so they turn while enabled
    float popedSize = 1.2f;                 // number circle scale while the rings are shown
};

}  // namespace Velmora::Dentwork::View
