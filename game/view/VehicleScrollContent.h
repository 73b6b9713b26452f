#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Velmora::Dentwork::View {

/// One vehicle card of the showroom's circular list: picture, upper-case name, a lock overlay
/// while the vehicle is not bought and a marker on the vehicle in use.
class VehicleScrollContent : public dw::Behaviour {
public:
    /// Stores the card's vehicle, shows `lockSprite` as the lock overlay and `renderGraphics` at its
    /// native size as the picture; what the showroom uses.
    void Init(const std::string& vehicleName, bool isBought, dw::Sprite* lockSprite,
              dw::Sprite* renderGraphics);
    /// As above without the vehicle picture.
    void Init(const std::string& vehicleName, bool isBought, dw::Sprite* lockSprite);
    /// Stores all three pictures, showing `bgNormalSprite` as the background and `lockSprite` as the
    /// lock overlay.
    void Init(const std::string& vehicleName, bool isBought, dw::Sprite* bgNormalSprite,
              dw::Sprite* bgSelectedSprite, dw::Sprite* lockSprite);
    /// Shows the name in upper case and the lock state.
    void SetContent(const std::string& vehicleName, bool isBought);
    /// Shows the lock overlay exactly when not bought.
    void SetContent(bool isBought);
    /// Shows the in-use marker exactly when `isLastSelected`.
    void SetSelectedContent(bool isLastSelected);

    template <class V>
    void Reflect(V& v) {
        v("BgImage", BgImage);
        v("MainImage", MainImage);
        v("LockedImage", LockedImage);
        v("SelectedImage", SelectedImage);
        v("NameText", NameText);
    }

private:
    dw::Ref<dw::UiImage> BgImage;          // content: the card's background
    dw::Ref<dw::UiImage> MainImage;        // content: the vehicle picture
    dw::Ref<dw::UiImage> LockedImage;      // content: the lock overlay
    dw::Ref<dw::UiImage> SelectedImage;    // content: the marker of the vehicle in use
    dw::Ref<dw::Text> NameText;            // content: the vehicle's name
    dw::Ref<dw::Sprite> bgNormalSprite;    // given by Init
    dw::Ref<dw::Sprite> bgSelectedSprite;  // given by Init
    dw::Ref<dw::Sprite> lockSprite;        // given by Init
    std::string vehicleName;
    bool isBought = false;
};

}  // namespace Velmora::Dentwork::View
