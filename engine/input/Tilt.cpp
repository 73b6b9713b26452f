#include "engine/input/Tilt.h"

#include <cmath>

#include <SDL.h>

#include "engine/core/Debug.h"

namespace dw {

namespace {

struct TiltState {
    SDL_Sensor* sensor = nullptr;
    bool triedSensor = false;
    bool sensorSubsystem = false;
    bool fed = false;
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

TiltState& State() {
    static TiltState state;
    return state;
}

// Opens the first accelerometer once; desktops have none.
void OpenSensor(TiltState& s) {
    if (s.triedSensor)
        return;
    s.triedSensor = true;
    s.sensorSubsystem = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!s.sensorSubsystem)
        return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            s.sensor = SDL_SensorOpen(i);
            if (s.sensor)
                Debug::Log("Input: accelerometer opened for tilt steering");
            return;
        }
    }
}

// The reading in the screen's own axes (x right, y up as the player sees it).
glm::vec2 OnScreen(const glm::vec3& up) {
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE:  // turned left: the device's right edge is on top
            return {-up.y, up.x};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return {up.y, -up.x};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return {-up.x, -up.y};
        default:
            return {up.x, up.y};
    }
}

}  // namespace

bool Tilt::Available() {
    TiltState& s = State();
    OpenSensor(s);
    return s.fed || s.sensor;
}

float Tilt::RollDegrees() {
    TiltState& s = State();
    OpenSensor(s);
    if (s.sensor && !s.fed) {
        float data[3] = {0.0f, 0.0f, 0.0f};
        if (SDL_SensorGetData(s.sensor, data, 3) == 0)
            s.up = {data[0], data[1], data[2]};
    }
    const glm::vec2 screen = OnScreen(s.up);
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || (screen.x == 0.0f && screen.y == 0.0f))
        return 0.0f;
    // Lowering the right side turns "up" toward the left edge.
    return glm::degrees(std::atan2(-screen.x, screen.y));
}

void Tilt::Feed(const glm::vec3& deviceUp) {
    TiltState& s = State();
    s.fed = true;
    s.up = deviceUp;
}

void Tilt::FeedDeviceOrientation(float betaDegrees, float gammaDegrees) {
    // The world's up in the device's axes after the orientation's turns (about x by beta, then y by gamma).
    const float b = glm::radians(betaDegrees);
    const float g = glm::radians(gammaDegrees);
    Feed({-std::cos(b) * std::sin(g), std::sin(b), std::cos(b) * std::cos(g)});
}

void Tilt::Reset() {
    TiltState& s = State();
    if (s.sensor)
        SDL_SensorClose(s.sensor);
    if (s.sensorSubsystem)
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    s = TiltState{};
}

}  // namespace dw
