#pragma once

#include "game/generic/Singleton.h"

namespace Velmora::Dentwork::Vehicles::Manager {

/// A second manager of the showroom; it has no fields and no behaviour beyond the manager base.
class ShowRoomManager : public Generic::Singleton<ShowRoomManager> {
public:
    template <class V>
    void Reflect(V& v) {
        Singleton<ShowRoomManager>::Reflect(v);
    }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

}  // namespace Velmora::Dentwork::Vehicles::Manager
