#include "game/hurdles/Move.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Primitives.h"

namespace Velmora::Dentwork::Hurdles {

void Move::FixedUpdate() {
    if (!ControlsOn) {
        dropPending = false;
        return;
    }
    const float step = dw::Time::deltaTime();
    const float vertical = dw::Input::GetAxis("Vertical");
    const float horizontal = dw::Input::GetAxis("Horizontal");
    dw::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (vertical * Movespeed * step));
    t->Rotate({0.0f, horizontal * Turnspeed * step, 0.0f});
    if (dw::Input::GetKey(dw::KeyCode::Space))
        t->SetPosition(t->position() + t->up() * (Movespeed * step));
    // A press is seen in every step of its frame; it drops one sphere.
    if (dropPending || (dw::Input::GetKeyDown(dw::KeyCode::Z) && dropFrame != dw::Time::frameCount()))
        DropSphere();
}

void Move::Update() {
    // A frame may run no physics step: its press waits for the next one.
    if (ControlsOn && dw::Input::GetKeyDown(dw::KeyCode::Z) && dropFrame != dw::Time::frameCount())
        dropPending = true;
}

void Move::DropSphere() {
    dropPending = false;
    dropFrame = dw::Time::frameCount();
    dw::GameObject* sphere = dw::Primitives::CreatePrimitive(dw::PrimitiveType::Sphere);
    sphere->transform()->SetPosition(transform()->position() + glm::vec3(0.0f, 3.0f, 0.0f));
    sphere->transform()->SetLocalScale(glm::vec3(0.2f));
}

}  // namespace Velmora::Dentwork::Hurdles
