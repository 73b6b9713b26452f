#include "game/view/ViewTypes.h"

#include "engine/core/Reflection.h"
#include "game/view/UIGalleryView.h"

namespace Velmora::Dentwork {

void RegisterViewTypes() {
    dw::TypeRegistry::Register<View::UIGalleryView>("UIGalleryView");
}

}  // namespace Velmora::Dentwork
