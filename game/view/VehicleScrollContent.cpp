/*
 * Fills one vehicle card from the values handed to Init and switches its lock overlay and its
 * marker. The Init overloads store their arguments, put sprites on the images and end in
 * SetContent, which writes the name and passes the bought flag to the bool overload, where the
 * lock's visibility is decided. An image or text that is not set is skipped, and the rest of the
 * card is still filled.
 */
#include "game/view/VehicleScrollContent.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"

namespace Velmora::Dentwork::View {

void VehicleScrollContent::Init(const std::string& vehicleName_, bool isBought_, dw::Sprite* lockSprite_,
                                dw::Sprite* renderGraphics) {
    vehicleName = vehicleName_;
    isBought = isBought_;
    lockSprite = lockSprite_;
    if (dw::UiImage* lockImage = LockedImage.Get())
        lockImage->SetSprite(lockSprite_);
    if (dw::UiImage* picture = MainImage.Get()) {
        picture->SetSprite(renderGraphics);
        // Must follow SetSprite, because the native size is that of the sprite now shown.
        picture->SetNativeSize();
    }
    SetContent(vehicleName_, isBought_);
}

void VehicleScrollContent::Init(const std::string& vehicleName_, bool isBought_, dw::Sprite* lockSprite_) {
    vehicleName = vehicleName_;
    isBought = isBought_;
    lockSprite = lockSprite_;
    if (dw::UiImage* lockImage = LockedImage.Get())
        lockImage->SetSprite(lockSprite_);
    SetContent(vehicleName_, isBought_);
}

void VehicleScrollContent::Init(const std::string& vehicleName_, bool isBought_, dw::Sprite* bgNormalSprite_,
                                dw::Sprite* bgSelectedSprite_, dw::Sprite* lockSprite_) {
    bgNormalSprite = bgNormalSprite_;
    bgSelectedSprite = bgSelectedSprite_;
    if (dw::UiImage* background = BgImage.Get())
        background->SetSprite(bgNormalSprite_);
    Init(vehicleName_, isBought_, lockSprite_);
}

void VehicleScrollContent::SetContent(const std::string& vehicleName_, bool isBought_) {
    if (dw::Text* name = NameText.Get()) {
        std::string upper = vehicleName_;
        // Works byte by byte, so "Van 2" becomes "VAN 2". The unsigned char parameter matters:
        // std::toupper is undefined for negative values other than EOF.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        name->SetText(upper);
    }
    SetContent(isBought_);
}

void VehicleScrollContent::SetContent(bool isBought_) {
    isBought = isBought_;
    if (dw::UiImage* lockImage = LockedImage.Get())
        lockImage->gameObject()->SetActive(!isBought_);
}

void VehicleScrollContent::SetSelectedContent(bool isLastSelected) {
    if (dw::UiImage* marker = SelectedImage.Get())
        marker->gameObject()->SetActive(isLastSelected);
}

}  // namespace Velmora::Dentwork::View
