#include "engine/vehiclekit/KitSettings.h"

namespace dw {

KitSettings& KitSettings::Instance() {
    static KitSettings settings;
    return settings;
}

}  // namespace dw
