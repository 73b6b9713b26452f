#include "engine/EngineAreas.h"

#include "engine/core/CoreTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/widgets/WidgetTypes.h"

namespace dw {

void RegisterEngineAreas() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCoreTypes();
    RegisterUi();
    RegisterWidgets();
}

}  // namespace dw
