/*
 * Forwards each static query to the InputSystem that is current at the moment of the call, and
 * keeps no input state of its own. The system is looked up anew every time and its pointer is
 * tested before use, so with none running a call gets a neutral answer: false, zero or an empty
 * list.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace dw {

bool Input::GetKey(KeyCode key) {
    auto* in = InputSystem::Current();
    return in && in->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    auto* in = InputSystem::Current();
    return in && in->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    auto* in = InputSystem::Current();
    return in && in->GetKeyUp(key);
}

bool Input::GetKey(std::string_view name) {
    auto* in = InputSystem::Current();
    return in && in->GetKey(name);
}

bool Input::GetKeyDown(std::string_view name) {
    auto* in = InputSystem::Current();
    return in && in->GetKeyDown(name);
}

bool Input::GetKeyUp(std::string_view name) {
    auto* in = InputSystem::Current();
    return in && in->GetKeyUp(name);
}

float Input::GetAxis(std::string_view name) {
    auto* in = InputSystem::Current();
    return in ? in->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    auto* in = InputSystem::Current();
    return in ? in->GetAxisRaw(name) : 0.0f;
}

bool Input::GetMouseButton(int button) {
    auto* in = InputSystem::Current();
    return in && in->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    auto* in = InputSystem::Current();
    return in && in->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    auto* in = InputSystem::Current();
    return in && in->GetMouseButtonUp(button);
}

glm::vec2 Input::mousePosition() {
    auto* in = InputSystem::Current();
    // Without a system this gives the bottom-left corner, which a caller can't tell from a real
    // mouse position there.
    return in ? in->mousePosition() : glm::vec2(0.0f);
}

int Input::touchCount() {
    auto* in = InputSystem::Current();
    return in ? in->touchCount() : 0;
}

const std::vector<Pointer>& Input::pointers() {
    // The function returns a reference, so the case without a system needs an object that outlives
    // the call; this one empty vector is shared by all such calls.
    static const std::vector<Pointer> none;
    auto* in = InputSystem::Current();
    return in ? in->pointers() : none;
}

}  // namespace dw
