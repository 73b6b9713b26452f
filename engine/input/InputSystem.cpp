/*
 * Turns SDL events and simulated input into the key, mouse, pointer, axis and gamepad state of one
 * frame. HandleEvent and the Simulate functions append to queue_; gamepad connection and finger
 * numbering are the parts handled as the event arrives. BeginFrame then clears the old edges,
 * replays the queue in arrival order through Apply, and advances the axes last, because they read
 * the keys and pads just updated. Key, mouse and pointer queries only read the result, so their
 * answers hold until the next BeginFrame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string>

#include <SDL_video.h>

#include "engine/core/Debug.h"
#include "engine/core/PlatformEvents.h"
#include "engine/core/Time.h"

namespace dw {

namespace {

// Not owned. The system constructed last takes this over, and its destructor clears it.
InputSystem* currentInput = nullptr;

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

// Guards the index into keys_, which has Count elements: Count itself would be one past the end.
// None is refused too, so its slot stays unset.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

// Sint16 reaches one step further below zero than above, so each side has its own divisor: -32768
// gives exactly -1 and 32767 exactly 1.
float AxisValue(Sint16 raw) {
    return raw < 0 ? raw / 32768.0f : raw / 32767.0f;
}

}  // namespace

InputSystem::InputSystem(Engine&) {
    currentInput = this;
    // BeginFrame compares this name with "Horizontal" to choose the pad controls; an axis with a
    // different name gets the vertical stick and D-pad up/down.
    InputAxis::Settings horizontal;
    horizontal.name = "Horizontal";
    horizontal.negative = KeyCode::LeftArrow;
    horizontal.positive = KeyCode::RightArrow;
    horizontal.altNegative = KeyCode::A;
    horizontal.altPositive = KeyCode::D;
    axes_.emplace_back(horizontal);
    InputAxis::Settings vertical;
    vertical.name = "Vertical";
    vertical.negative = KeyCode::DownArrow;
    vertical.positive = KeyCode::UpArrow;
    vertical.altNegative = KeyCode::S;
    vertical.altPositive = KeyCode::W;
    axes_.emplace_back(vertical);
    // The handler captures this, so the destructor has to unsubscribe before the object goes away.
    subscription_ = PlatformEvents().Subscribe([this](const SDL_Event& e) { HandleEvent(e); }, this);
}

InputSystem::~InputSystem() {
    PlatformEvents().Unsubscribe(subscription_);
    // A newer system may have replaced this one, and its registration must survive.
    if (currentInput == this)
        currentInput = nullptr;
}

InputSystem* InputSystem::Current() {
    return currentInput;
}

// ----- platform events: translated into the same queue the simulation functions fill -----

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SetKey ignores a press of a held key, but after ReleaseAll an auto-repeat would
            // count as a new press.
            if (e.key.repeat)
                break;
            KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
            if (key != KeyCode::None)
                queue_.push_back({e.type == SDL_KEYDOWN ? Queued::Kind::KeyDown : Queued::Kind::KeyUp,
                                  static_cast<int>(key)});
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                queue_.push_back({Queued::Kind::PointerMove, 0, Pointer::kMouseId,
                                  ToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                           static_cast<float>(e.motion.y), false)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;  // SDL's mouse copy of a touch; the finger itself arrives as a touch
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            glm::vec2 at = ToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                    static_cast<float>(e.button.y), false);
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            // The left button travels as a pointer event so that the UI sees it in pointers_;
            // ApplyPointer copies it to mouse button 0. Right and middle go straight to
            // mouseButtons_, and further buttons (-1) are dropped.
            if (button == 0)
                queue_.push_back(
                    {down ? Queued::Kind::PointerDown : Queued::Kind::PointerUp, 0, Pointer::kMouseId, at});
            else if (button > 0)
                queue_.push_back({down ? Queued::Kind::MouseDown : Queued::Kind::MouseUp, button, 0, at});
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                queue_.push_back({Queued::Kind::Scroll, 0, 0, {e.wheel.preciseX, e.wheel.preciseY}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a landing finger may get a new number. Motion or a lift from an unknown finger
            // yields -1, which is also Pointer::kMouseId, so it must not reach the queue.
            int id = TouchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0)
                break;
            Queued::Kind kind = e.type == SDL_FINGERDOWN ? Queued::Kind::PointerDown
                                : e.type == SDL_FINGERUP ? Queued::Kind::PointerUp
                                                         : Queued::Kind::PointerMove;
            queue_.push_back({kind, 0, id, ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true)});
            // The map entry goes now while the lift waits in the queue. A pointer still in
            // pointers_ keeps its number taken until BeginFrame removes it.
            if (e.type == SDL_FINGERUP)
                fingerIds_.erase(e.tfinger.fingerId);
            break;
        }
        // Connecting and disconnecting bypass the queue, so button and axis entries already
        // waiting reach gamepads_ after Open or Close has run.
        case SDL_CONTROLLERDEVICEADDED:
            gamepads_.Open(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads_.Close(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            queue_.push_back(
                {e.type == SDL_CONTROLLERBUTTONDOWN ? Queued::Kind::PadButtonDown : Queued::Kind::PadButtonUp,
                 e.cbutton.button, e.cbutton.which});
            break;
        case SDL_CONTROLLERAXISMOTION:
            queue_.push_back(
                {Queued::Kind::PadAxis, e.caxis.axis, e.caxis.which, {AxisValue(e.caxis.value), 0}});
            break;
        case SDL_WINDOWEVENT:
            // Queued rather than applied here to keep its place in the order: a key pressed after
            // the focus loss, even within the same frame, stays pressed.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                queue_.push_back({Queued::Kind::ReleaseAll});
            break;
        default:
            break;
    }
}

int InputSystem::TouchIdFor(SDL_FingerID finger, bool allocate) {
    if (auto it = fingerIds_.find(finger); it != fingerIds_.end())
        return it->second;
    if (!allocate)
        return -1;
    // The lowest number no finger holds and no pointer of this frame still shows.
    for (int id = 0;; ++id) {
        // With fingers 0 and 1 touching, a lift of 0 is applied in one BeginFrame and its pointer
        // removed in the next; a finger landing before that removal gets 2, not 0. Listed
        // simulated pointers block their numbers as well.
        bool taken = std::any_of(fingerIds_.begin(), fingerIds_.end(),
                                 [&](const auto& f) { return f.second == id; }) ||
                     FindPointer(id) != nullptr;
        if (!taken) {
            fingerIds_[finger] = id;
            return id;
        }
    }
}

// Mouse input comes in window points and touch input as 0 to 1, both with y growing downwards; the
// result is pixels with y growing upwards. In a window of 800x600 points and 1600x1200 pixels, a
// mouse at (100, 50) becomes (200, 1100) and a touch at (0.25, 0.25) becomes (400, 900).
glm::vec2 InputSystem::ToScreen(uint32_t windowId, float x, float y, bool normalized) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window)
        window = SDL_GetMouseFocus();
    // Without a window the fallback size serves as both points and pixels, so mouse coordinates
    // are flipped but not scaled.
    int pointsW = fallbackScreen_.x, pointsH = fallbackScreen_.y;
    int pixelsW = pointsW, pixelsH = pointsH;
    if (window) {
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
    }
    if (normalized)
        return {x * static_cast<float>(pixelsW), (1.0f - y) * static_cast<float>(pixelsH)};
    // A zero size, such as the initial fallbackScreen_, would divide by zero; scale 1 is used
    // instead.
    float scaleX = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
    float scaleY = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1.0f;
    return {x * scaleX, static_cast<float>(pixelsH) - y * scaleY};
}

// ----- simulation: the same queue as the platform events -----

void InputSystem::SimulateKeyDown(KeyCode key) {
    // The key is not checked here; SetKey drops values outside the valid range when the entry is
    // applied.
    queue_.push_back({Queued::Kind::KeyDown, static_cast<int>(key)});
}

void InputSystem::SimulateKeyUp(KeyCode key) {
    queue_.push_back({Queued::Kind::KeyUp, static_cast<int>(key)});
}

// Positions are already bottom-left pixels, so ToScreen is not involved, and the id is used as
// given without an entry in fingerIds_.
void InputSystem::SimulatePointerDown(int id, glm::vec2 position) {
    queue_.push_back({Queued::Kind::PointerDown, 0, id, position});
}

void InputSystem::SimulatePointerMove(int id, glm::vec2 position) {
    queue_.push_back({Queued::Kind::PointerMove, 0, id, position});
}

void InputSystem::SimulatePointerUp(int id, glm::vec2 position) {
    queue_.push_back({Queued::Kind::PointerUp, 0, id, position});
}

// ----- the frame -----

void InputSystem::BeginFrame() {
    for (KeyState& k : keys_)
        k.down = k.up = false;
    for (KeyState& b : mouseButtons_)
        b.down = b.up = false;
    // Has to run before the queue is applied: a finger lifted by this frame's entries must stay
    // listed for one frame so that its up flag can be read.
    std::erase_if(pointers_, [](const Pointer& p) { return p.isTouch && !p.pressed; });
    for (Pointer& p : pointers_) {
        p.down = p.up = false;
        p.delta = glm::vec2(0.0f);
    }
    scrollDelta_ = glm::vec2(0.0f);
    gamepads_.BeginFrame();

    // Emptying queue_ before the loop means an entry pushed during it would wait for the next
    // frame instead of growing the vector being walked.
    std::vector<Queued> queued = std::move(queue_);
    queue_.clear();
    for (const Queued& q : queued)
        Apply(q);

    float dt = Time::unscaledDeltaTime();
    float padX = gamepads_.GetAxis(SDL_CONTROLLER_AXIS_LEFTX);
    float padY = -gamepads_.GetAxis(SDL_CONTROLLER_AXIS_LEFTY);  // SDL's stick y grows downwards
    for (InputAxis& axis : axes_) {
        const bool horizontal = axis.settings().name == "Horizontal";
        int direction = KeyDirection(axis.settings());
        // Keys take precedence over the D-pad, which is read only when they give 0. That includes
        // opposite keys cancelling out: with A and D both held, the D-pad decides.
        if (direction == 0) {
            bool negative = gamepads_.GetButton(horizontal ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                                           : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            bool positive = gamepads_.GetButton(horizontal ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                                           : SDL_CONTROLLER_BUTTON_DPAD_UP);
            direction = (positive ? 1 : 0) - (negative ? 1 : 0);
        }
        axis.Advance(dt, direction, horizontal ? padX : padY);
    }
}

void InputSystem::Apply(const Queued& q) {
    switch (q.kind) {
        case Queued::Kind::KeyDown:
        case Queued::Kind::KeyUp:
            SetKey(static_cast<KeyCode>(q.code), q.kind == Queued::Kind::KeyDown);
            break;
        case Queued::Kind::ReleaseAll:
            // Index 0 is KeyCode::None, which SetKey refuses. Keys that are not held get no up
            // edge.
            for (size_t i = 0; i < keys_.size(); ++i)
                SetKey(static_cast<KeyCode>(i), false);
            // Starts at 1 because button 0 mirrors the mouse pointer and is released through
            // ApplyPointer below, keeping the two in step. Touches and gamepad buttons are not
            // released here.
            for (int b = 1; b < kMouseButtons; ++b)
                SetMouseButton(b, false);
            if (const Pointer* mouse = FindPointer(Pointer::kMouseId); mouse && mouse->pressed)
                ApplyPointer({Queued::Kind::PointerUp, 0, Pointer::kMouseId, mouse->position});
            // The axes still advance later in the same BeginFrame, by then from the released keys.
            for (InputAxis& axis : axes_)
                axis.Reset();
            break;
        case Queued::Kind::MouseDown:
        case Queued::Kind::MouseUp:
            SetMouseButton(q.code, q.kind == Queued::Kind::MouseDown);
            break;
        case Queued::Kind::Scroll:
            // Several wheel entries in one frame add up: two steps of 1 read as 2.
            scrollDelta_ += q.position;
            break;
        case Queued::Kind::PadButtonDown:
        case Queued::Kind::PadButtonUp:
            gamepads_.SetButton(q.id, q.code, q.kind == Queued::Kind::PadButtonDown);
            break;
        case Queued::Kind::PadAxis:
            gamepads_.SetAxis(q.id, q.code, q.position.x);
            break;
        // Takes the three pointer kinds. A new Kind without its own case would also land here and
        // be treated as a pointer.
        default:
            ApplyPointer(q);
            break;
    }
}

void InputSystem::ApplyPointer(const Queued& q) {
    Pointer* p = FindPointerMutable(q.id);
    if (!p) {
        if (q.kind == Queued::Kind::PointerUp ||
            (q.kind == Queued::Kind::PointerMove && q.id != Pointer::kMouseId))
            return;  // nothing to lift or move
        Pointer fresh;
        fresh.id = q.id;
        fresh.isTouch = q.id != Pointer::kMouseId;
        // Starting at the incoming position makes the first delta zero instead of a jump from the
        // origin.
        fresh.position = q.position;
        pointers_.push_back(fresh);
        p = &pointers_.back();
    }
    // Needs the old position, so it comes before the assignment. Moves within a frame accumulate:
    // x going 10, 14, 20 gives 4 + 6 = 10.
    p->delta += q.position - p->position;
    p->position = q.position;
    // A repeated press keeps the original pressPosition. A press and lift in the same frame leave
    // down and up both true with pressed false, so a quick tap is not lost.
    if (q.kind == Queued::Kind::PointerDown && !p->pressed) {
        p->pressed = p->down = true;
        p->pressPosition = q.position;
    } else if (q.kind == Queued::Kind::PointerUp && p->pressed) {
        p->pressed = false;
        p->up = true;
    }
    // The only place where mouse button 0 changes.
    if (q.id == Pointer::kMouseId && q.kind != Queued::Kind::PointerMove)
        SetMouseButton(0, p->pressed);
}

void InputSystem::SetKey(KeyCode key, bool down) {
    if (!ValidKey(key))
        return;
    KeyState& k = keys_[Index(key)];
    // Edges arise only from a real change. Down and up queued for the same frame set both edges
    // and end with held false.
    if (k.held == down)
        return;
    k.held = down;
    (down ? k.down : k.up) = true;
}

void InputSystem::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons)
        return;
    KeyState& b = mouseButtons_[static_cast<size_t>(button)];
    if (b.held == down)
        return;
    b.held = down;
    (down ? b.down : b.up) = true;
}

// Two keys for the same side count once, and opposite sides cancel: LeftArrow with D gives 0.
int InputSystem::KeyDirection(const InputAxis::Settings& s) const {
    bool negative = GetKey(s.negative) || GetKey(s.altNegative);
    bool positive = GetKey(s.positive) || GetKey(s.altPositive);
    return (positive ? 1 : 0) - (negative ? 1 : 0);
}

// ----- queries -----

bool InputSystem::GetKey(KeyCode key) const {
    return ValidKey(key) && keys_[Index(key)].held;
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && keys_[Index(key)].down;
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && keys_[Index(key)].up;
}

namespace {

// Logs on each failed lookup, so polling a misspelt name every frame logs every frame.
std::optional<KeyCode> KeyNamed(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (!key)
        Debug::LogError("Input: unknown key name \"" + std::string(name) + "\"");
    return key;
}

}  // namespace

bool InputSystem::GetKey(std::string_view name) const {
    auto key = KeyNamed(name);
    return key && GetKey(*key);
}

bool InputSystem::GetKeyDown(std::string_view name) const {
    auto key = KeyNamed(name);
    return key && GetKeyDown(*key);
}

bool InputSystem::GetKeyUp(std::string_view name) const {
    auto key = KeyNamed(name);
    return key && GetKeyUp(*key);
}

// Silent on a miss, unlike FindAxisLogged. The returned pointer stays valid because axes_ is
// filled only in the constructor.
InputAxis* InputSystem::FindAxis(std::string_view name) {
    for (InputAxis& axis : axes_) {
        if (axis.settings().name == name)
            return &axis;
    }
    return nullptr;
}

const InputAxis* InputSystem::FindAxisLogged(std::string_view name) const {
    for (const InputAxis& axis : axes_) {
        if (axis.settings().name == name)
            return &axis;
    }
    Debug::LogError("Input: no axis named \"" + std::string(name) + "\"");
    return nullptr;
}

float InputSystem::GetAxis(std::string_view name) const {
    const InputAxis* axis = FindAxisLogged(name);
    return axis ? axis->value() : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const InputAxis* axis = FindAxisLogged(name);
    return axis ? axis->rawValue() : 0.0f;
}

// Reaches the axis immediately rather than through the queue.
bool InputSystem::SetAxisOverride(std::string_view name, float value) {
    InputAxis* axis = FindAxis(name);
    if (!axis) {
        Debug::LogError("Input: no axis named \"" + std::string(name) + "\"");
        return false;
    }
    axis->SetOverride(value);
    return true;
}

// An unknown name is ignored without a log entry.
void InputSystem::ClearAxisOverride(std::string_view name) {
    if (InputAxis* axis = FindAxis(name))
        axis->ClearOverride();
}

bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<size_t>(button)].held;
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<size_t>(button)].down;
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<size_t>(button)].up;
}

// Reads (0, 0) until the mouse has been seen, the same as a mouse in the bottom-left corner;
// FindPointer tells the two apart by returning null.
glm::vec2 InputSystem::mousePosition() const {
    const Pointer* mouse = FindPointer(Pointer::kMouseId);
    return mouse ? mouse->position : glm::vec2(0.0f);
}

// The result points into pointers_, so do not keep it past the next BeginFrame, which may erase or
// add elements.
const Pointer* InputSystem::FindPointer(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

Pointer* InputSystem::FindPointerMutable(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

int InputSystem::touchCount() const {
    return static_cast<int>(
        std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.isTouch; }));
}

const Pointer& InputSystem::GetTouch(int index) const {
    int seen = 0;
    for (const Pointer& p : pointers_) {
        // The index counts touches by list position and is not a pointer id. With the mouse,
        // finger 0 and finger 3 listed, index 1 is finger 3; seen does not advance for the mouse.
        if (p.isTouch && seen++ == index)
            return p;
    }
    // Static so that the returned reference stays valid. It is a default Pointer, so its id equals
    // kMouseId and it is not pressed.
    static const Pointer none;
    Debug::LogError("Input: no touch number " + std::to_string(index));
    return none;
}

}  // namespace dw
