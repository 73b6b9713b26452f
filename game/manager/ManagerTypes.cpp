#include "game/manager/ManagerTypes.h"

#include "engine/core/Reflection.h"
#include "game/manager/GameManager.h"

namespace Velmora::Dentwork {

void RegisterManagerTypes() {
    dw::TypeRegistry::Register<Manager::GameManager>("GameManager");
}

}  // namespace Velmora::Dentwork
