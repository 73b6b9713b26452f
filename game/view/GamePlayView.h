#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/generic/ManagerHandle.h"
#include "game/view/CompletedTaskPrompt.h"
#include "game/view/PopWorldCanvasCash.h"

namespace Velmora::Dentwork::View {

class ViewManager;

/// The screen of a run: speed in "KM/H", the boost fillers, the cash, the damage schematic whose
/// part images turn damaged as parts lose strength, and a cash symbol flying into the cash box for
/// every crushed part.
class GamePlayView : public dw::Behaviour {
public:
    /// The three pictures of one schematic slot (content).
    struct VehicleLayoutElement {
        dw::Ref<dw::Sprite> normalSprite;    ///< an intact part
        dw::Ref<dw::Sprite> damagedSprite;   ///< a part below 15 % strength
        dw::Ref<dw::Sprite> disabledSprite;  ///< a part the vehicle does not have

        template <class V>
        void Reflect(V& v) {
            v("normalSprite", normalSprite);
            v("damagedSprite", damagedSprite);
            v("disabledSprite", disabledSprite);
        }
    };

    /// The image of one schematic slot and whether it follows damage (content).
    struct VehicleDamageLayoutUIElement {
        dw::Ref<dw::UiImage> image;  ///< the slot's image
        bool isDamagable = true;     ///< the slot switches to the damaged picture

        template <class V>
        void Reflect(V& v) {
            v("image", image);
            v("isDamagable", isDamagable);
        }
    };

    /// The pictures of the schematic's fifteen slots; the roof slot stands for the chassis frame.
    struct VehicleDamageLayout {
        VehicleLayoutElement Hood;
        VehicleLayoutElement Trunk;
        VehicleLayoutElement SunRoofHead;
        VehicleLayoutElement Fender_FL;
        VehicleLayoutElement Fender_FR;
        VehicleLayoutElement Fender_RL;
        VehicleLayoutElement Fender_RR;
        VehicleLayoutElement Door_FL;
        VehicleLayoutElement Door_FR;
        VehicleLayoutElement Door_RL;
        VehicleLayoutElement Door_RR;
        VehicleLayoutElement Wheel_FL;
        VehicleLayoutElement Wheel_FR;
        VehicleLayoutElement Wheel_RL;
        VehicleLayoutElement Wheel_RR;

        template <class V>
        void Reflect(V& v) {
            v("Hood", Hood);
            v("Trunk", Trunk);
            v("SunRoofHead", SunRoofHead);
            v("Fender_FL", Fender_FL);
            v("Fender_FR", Fender_FR);
            v("Fender_RL", Fender_RL);
            v("Fender_RR", Fender_RR);
            v("Door_FL", Door_FL);
            v("Door_FR", Door_FR);
            v("Door_RL", Door_RL);
            v("Door_RR", Door_RR);
            v("Wheel_FL", Wheel_FL);
            v("Wheel_FR", Wheel_FR);
            v("Wheel_RL", Wheel_RL);
            v("Wheel_RR", Wheel_RR);
        }
    };

    /// The images of the schematic's fifteen slots, in the same order as VehicleDamageLayout.
    struct VehicleDamageLayoutUI {
        VehicleDamageLayoutUIElement Hood;
        VehicleDamageLayoutUIElement Trunk;
        VehicleDamageLayoutUIElement SunRoofHead;
        VehicleDamageLayoutUIElement Fender_FL;
        VehicleDamageLayoutUIElement Fender_FR;
        VehicleDamageLayoutUIElement Fender_RL;
        VehicleDamageLayoutUIElement Fender_RR;
        VehicleDamageLayoutUIElement Door_FL;
        VehicleDamageLayoutUIElement Door_FR;
        VehicleDamageLayoutUIElement Door_RL;
        VehicleDamageLayoutUIElement Door_RR;
        VehicleDamageLayoutUIElement Wheel_FL;
        VehicleDamageLayoutUIElement Wheel_FR;
        VehicleDamageLayoutUIElement Wheel_RL;
        VehicleDamageLayoutUIElement Wheel_RR;

        template <class V>
        void Reflect(V& v) {
            v("Hood", Hood);
            v("Trunk", Trunk);
            v("SunRoofHead", SunRoofHead);
            v("Fender_FL", Fender_FL);
            v("Fender_FR", Fender_FR);
            v("Fender_RL", Fender_RL);
            v("Fender_RR", Fender_RR);
            v("Door_FL", Door_FL);
            v("Door_FR", Door_FR);
            v("Door_RL", Door_RL);
            v("Door_RR", Door_RR);
            v("Wheel_FL", Wheel_FL);
            v("Wheel_FR", Wheel_FR);
            v("Wheel_RL", Wheel_RL);
            v("Wheel_RR", Wheel_RR);
        }
    };

    /// Shows the view (hiding the top bar, resetting the crushed-cash counters and showing the
    /// cash) or hides it; either way the damage text panel goes off.
    void SetViewActive(bool isActive);
    /// Shows `speedText` (km/h) rounded to a whole number.
    void SetSpeedHudText(float speedText);
    /// Shows or hides the speed box with the unit "KM/H".
    void SetSpeedHudText(float speedText, bool isActive);
    /// Shows or hides the speed box; when shown, sets the speed and the unit.
    void SetSpeedHudText(float speedText, const std::string& speedUnit, bool isActive);
    /// Sets the speed unit only.
    void SetSpeedHudUnitText(const std::string& speedUnit);
    /// Fills the boost bar to `value` / 100 (boost runs 0..100).
    void NOS_Icon_Filler_Update(float value);
    /// Fills the boost regeneration ring to `currentValue` / `maxValue`.
    void NOS_Radial_Filler_Update(float currentValue, float maxValue);
    /// Resets the schematic for a run: each slot follows damage and shows its normal picture when
    /// its flag is set, else shows its disabled picture and stays so.
    void InitDamageLayoutElements(bool isHood, bool isTrunk, bool isSunRoofHead, bool isFender_FL,
                                  bool isFender_FR, bool isFender_RL, bool isFender_RR, bool isDoor_FL,
                                  bool isDoor_FR, bool isDoor_RL, bool isDoor_RR, bool isWheel_FL,
                                  bool isWheel_FR, bool isWheel_RL, bool isWheel_RR);
    /// Updates every schematic slot from the parts' strengths in percent (wheels: 100 attached,
    /// 0 lost); the overall and bumper values are not shown.
    void UpdateDamageLayoutStats(float overallDamage, float hoodDamage, float trunkDamage,
                                 float chassisFrameDamage, float frontBumperDamage, float rearBumperDamage,
                                 float fenderFLDamage, float fenderFRDamage, float fenderRLDamage,
                                 float fenderRRDamage, float doorFLDamage, float doorFRDamage,
                                 float doorRLDamage, float doorRRDamage, float wheelFLDamage,
                                 float wheelFRDamage, float wheelRLDamage, float wheelRRDamage);
    /// Shows the damaged picture below 15 % strength and the normal one otherwise, for a slot that
    /// follows damage.
    void UpdateDamageLayoutImage(const VehicleDamageLayoutUIElement& carDamageLayoutUIElement,
                                 const VehicleLayoutElement& carLayoutElement, float damage);
    /// Flies a cash symbol from `worldPosition`'s place on the screen into the cash box.
    void PopCanvasCash(glm::vec3 worldPosition);
    /// Turns the damage text panel on or off.
    void SetDamageStatPanel(bool isActive);
    /// Writes the damage figures into the damage text panel while it is on.
    void UpdateDamageStat(float overallDamage, float chassisFrameDamage, float frontBumperDamage,
                          float rearBumperDamage, float hoodDamage, float trunkDamage, float wheelFLDamage,
                          float wheelFRDamage, float wheelRLDamage, float wheelRRDamage);
    /// Counts the view's cash text up to `updatedAmount`; saves nothing.
    void UpdateHudCashText(int updatedAmount);
    /// Prompts the fixed message "HEloo Do this quickly".
    void PopPrompt();
    /// The run's pause button: the top bar's pause handler (it acts only while a run is in progress).
    void OnPauseClick();

    /// Caches the view registry, takes the root canvas above the view when no canvas is set, and
    /// shows the wheel slots as IsWheelsDamageLayout says.
    void Awake() override;
    /// Escape (the phone's back key too) pauses a run in progress, or resumes it from the pause panel.
    void Update() override;
    /// Hides the run's read-outs and controls while a result panel is up, and shows them again after.
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v("CashHudContainerObj", CashHudContainerObj);
        v("CashHudText", CashHudText);
        v("SpeedHudObj", SpeedHudObj);
        v("SpeedText", SpeedText);
        v("SpeedUnitText", SpeedUnitText);
        v("ControlsPanel", ControlsPanel);
        v("NOS_BtnObj", NOS_BtnObj);
        v("NOS_Icon_Filler", NOS_Icon_Filler);
        v("NOS_Radial_Filler", NOS_Radial_Filler);
        v("DamageStatPanelObj", DamageStatPanelObj);
        v("OverallDamageText", OverallDamageText);
        v("ChassisFrameDamageText", ChassisFrameDamageText);
        v("FrontBumperDamageText", FrontBumperDamageText);
        v("RearBumperDamageText", RearBumperDamageText);
        v("HoodDamageText", HoodDamageText);
        v("TrunkDamageText", TrunkDamageText);
        v("Wheel_FR_DamageText", Wheel_FR_DamageText);
        v("Wheel_FL_DamageText", Wheel_FL_DamageText);
        v("Wheel_RR_DamageText", Wheel_RR_DamageText);
        v("Wheel_RL_DamageText", Wheel_RL_DamageText);
        v("vehicleDamageLayout", vehicleDamageLayout);
        v("vehicleDamageLayoutUI", vehicleDamageLayoutUI);
        v("IsWheelsDamageLayout", IsWheelsDamageLayout);
        v("completedTaskPrompt", completedTaskPrompt);
        v("popWorldCanvasCashTemplate", popWorldCanvasCashTemplate);
        v("mainCanvas", mainCanvas);
        v("runHudObjects", runHudObjects);
        v.Method("PopPrompt", &GamePlayView::PopPrompt);
        v.Method("OnPauseClick", &GamePlayView::OnPauseClick);
        v.Method("SetDamageStatPanel", &GamePlayView::SetDamageStatPanel);
    }

private:
    /// Hides (true) the shown objects of runHudObjects, or shows again (false) the ones it hid.
    void CoverRunHud(bool covered);

    dw::Ref<dw::GameObject> CashHudContainerObj;       // content: the cash box, flight target of the symbols
    dw::Ref<dw::Text> CashHudText;                     // content
    dw::Ref<dw::GameObject> SpeedHudObj;               // content: the speed box
    dw::Ref<dw::Text> SpeedText;                       // content
    dw::Ref<dw::Text> SpeedUnitText;                   // content
    dw::Ref<dw::GameObject> ControlsPanel;             // content, held for the scene
    dw::Ref<dw::GameObject> NOS_BtnObj;                // content, held for the scene
    dw::Ref<dw::UiImage> NOS_Icon_Filler;              // content: the boost bar
    dw::Ref<dw::UiImage> NOS_Radial_Filler;            // content: the boost regeneration ring
    dw::Ref<dw::GameObject> DamageStatPanelObj;        // content: the damage text panel
    dw::Ref<dw::Text> OverallDamageText;               // content
    dw::Ref<dw::Text> ChassisFrameDamageText;          // content
    dw::Ref<dw::Text> FrontBumperDamageText;           // content
    dw::Ref<dw::Text> RearBumperDamageText;            // content
    dw::Ref<dw::Text> HoodDamageText;                  // content
    dw::Ref<dw::Text> TrunkDamageText;                 // content
    dw::Ref<dw::Text> Wheel_FR_DamageText;             // content
    dw::Ref<dw::Text> Wheel_FL_DamageText;             // content
    dw::Ref<dw::Text> Wheel_RR_DamageText;             // content
    dw::Ref<dw::Text> Wheel_RL_DamageText;             // content
    VehicleDamageLayout vehicleDamageLayout;           // content: the schematic's pictures
    VehicleDamageLayoutUI vehicleDamageLayoutUI;       // content: the schematic's images
    bool IsWheelsDamageLayout = false;                 // content: the wheel slots are shown
    dw::Ref<CompletedTaskPrompt> completedTaskPrompt;  // content
    dw::Ref<PopWorldCanvasCash> popWorldCanvasCashTemplate;  // content: template of the cash symbol
    dw::Ref<dw::Canvas> mainCanvas;  // content: the screen canvas that receives the cash symbols
    Generic::ManagerHandle<ViewManager> viewManager;  // cached when the view is created
    bool isDamageStatPanel = false;                   // the damage text panel is on
    bool isDamageLayoutStatPanel = true;              // the schematic is updated
    int32_t currentCrashCash = 0;                     // cash of the finished flights of this run, 50 each
    int32_t lastCashCount = 0;                        // where the view's own count-up starts
    // content: the run's read-outs and controls, hidden while a result panel is up (the top bar
    // over the panel then shows the one cash box, clear of the damage schematic)
    std::vector<dw::Ref<dw::GameObject>> runHudObjects;
    std::vector<dw::Ref<dw::GameObject>> coveredHudObjects;  // the ones hidden by a result panel
    bool isRunHudCovered = false;                            // a result panel covers the run
};

}  // namespace Velmora::Dentwork::View
