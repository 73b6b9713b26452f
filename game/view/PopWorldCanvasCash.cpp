#include "game/view/PopWorldCanvasCash.h"

#include "game/generic/Pending.h"

namespace Velmora::Dentwork::View {

void PopWorldCanvasCash::DestroyCanvasObject() {
    DENTWORK_PENDING("PopWorldCanvasCash::DestroyCanvasObject");
}

}  // namespace Velmora::Dentwork::View
