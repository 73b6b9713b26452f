#include "game/hurdles/SmileyCannonBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Velmora::Dentwork::Hurdles {

// A delayed call rather than a routine: like a timed destroy, the removal must still happen when
// the ball is switched off in between, and each enabling schedules one more.
void SmileyCannonBall::OnEnable() {
    dw::Ref<dw::GameObject> ball = gameObject();
    dw::Tween::DelayedCall(destroyDelayTime, [ball] {
        if (dw::GameObject* go = ball.Get())
            dw::Object::Destroy(go);
    });
}

}  // namespace Velmora::Dentwork::Hurdles
