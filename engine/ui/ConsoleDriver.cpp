/*
 * Plays the driver by working out, frame by frame, which keys to hold. A loop looks up the
 * vehicle, turns the angle to an aim point into Keys, lets Reverse replace them when the vehicle
 * is stuck, and hands them to Step, which sends the key changes and runs one frame. The aim is a
 * point ahead on the Track for one command and the target object for the other. The steering
 * balance and the standstill and reversing timers carry over between frames, so a command builds
 * its own ConsoleDriver and starts with them at zero.
 */
#include "engine/ui/ConsoleDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/ConsoleCall.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DrivingLine.h"

namespace dw {

namespace {

// How the driver drives: speeds in km/h, distances in metres, times in seconds.
constexpr float kCruiseKmh = 55.0f;
constexpr float kCorneringKmh = 30.0f;
constexpr float kCorneringAngle = 15.0f;    // heading error (degrees) above which it slows down
constexpr float kFullLockAngle = 4.0f;      // heading error that holds a steering key down for good
constexpr float kAimFullLockAngle = 10.0f;  // the same while aiming at an object: gentler, faster hits
// Gas held below this speed for kStandstillSeconds makes Reverse back up for kReverseSeconds.
constexpr float kStandstillKmh = 3.0f;
constexpr double kStandstillSeconds = 1.5;
constexpr double kReverseSeconds = 1.2;
constexpr double kFinishGraceSeconds = 10.0;  // past the line's end, time for the run to end

// Drops the height, so distances and headings are measured on the ground plane; the result's y is
// the world's z.
glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The arguments are doubles, so a pattern may use up to three floating-point conversions and whole
// numbers go through %.0f. Output beyond the buffer is cut off.
std::string Format(const char* pattern, double a, double b = 0, double c = 0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

std::string Where(const glm::vec3& p) {
    return Format("(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
}

// The player's vehicle, while it can be driven at all.
CarController* Vehicle() {
    // A vehicle without a rigid body counts as none, which lets callers use rigid() without a
    // check of their own.
    CarController* car = CarController::PlayerVehicle();
    return car && car->rigid() ? car : nullptr;
}

// The driving line of the placed track: an active one in a loaded scene, the nearest to `near`.
const DrivingLine* PlacedLine(const glm::vec3& near) {
    const DrivingLine* best = nullptr;
    float bestDistance = 0.0f;
    for (DrivingLine* line : Object::FindObjectsOfTypeAll<DrivingLine>()) {
        // Lines outside a scene or inactive are passed over, and one with fewer than two points
        // has no leg to follow.
        if (!line->gameObject()->scene() || !line->gameObject()->activeInHierarchy() ||
            line->points.size() < 2)
            continue;
        // Only the line's first point is measured: a line that starts 5 m away wins over one that
        // starts 40 m away but passes closer. On a tie the first one found stays.
        const float d =
            glm::distance(Flat(line->transform()->TransformPoint(line->points.front())), Flat(near));
        if (!best || d < bestDistance) {
            best = line;
            bestDistance = d;
        }
    }
    return best;
}

// A polyline on the ground with positions measured along it.
class Track {
public:
    // along_[i] is the ground distance from the first point to point i. Points (0,0,0), (3,5,4)
    // and (3,5,10) give 0, 5 and 11.
    explicit Track(std::vector<glm::vec3> points) : points_(std::move(points)) {
        along_.push_back(0.0f);
        for (size_t i = 1; i < points_.size(); ++i)
            along_.push_back(along_.back() + glm::distance(Flat(points_[i - 1]), Flat(points_[i])));
    }
    float length() const { return along_.back(); }
    size_t count() const { return points_.size(); }
    // Distance along the line of the point nearest to `p`, searching onward from `segment`.
    float Project(const glm::vec3& p, size_t& segment) const {
        // `segment` is read and written: the caller keeps it between frames and it never moves
        // back. A negative `bestDistance` means that nothing has been measured yet.
        float bestAlong = along_[segment], bestDistance = -1.0f;
        size_t bestSegment = segment;
        // Looks at the current leg and the next two only, so where the line crosses or nears
        // itself the position cannot jump to a far later part.
        for (size_t i = segment; i + 1 < points_.size() && i <= segment + 2; ++i) {
            const glm::vec2 a = Flat(points_[i]), b = Flat(points_[i + 1]);
            const glm::vec2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // Clamping keeps the nearest point on the leg, so the result never exceeds length()
            // even when the vehicle is past the end. A leg of zero length takes its start, which
            // avoids a division by zero.
            const float t = len2 > 0 ? std::clamp(glm::dot(Flat(p) - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = glm::distance(a + ab * t, Flat(p));
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                // Halfway along a leg that runs from 5 to 11 this gives 8.
                bestAlong = along_[i] + t * (along_[i + 1] - along_[i]);
                bestSegment = i;
            }
        }
        segment = bestSegment;
        return bestAlong;
    }
    // The point `s` metres along the line; beyond its end, on along the last leg.
    glm::vec3 At(float s) const {
        for (size_t i = 1; i < points_.size(); ++i) {
            // The last leg takes whatever is left, and there `t` may exceed 1: with marks 0, 5 and
            // 11, s = 14 gives 1.5, a point 3 m past the end. The aim so stays ahead of a vehicle
            // that nears the finish.
            if (s <= along_[i] || i + 1 == points_.size()) {
                const float len = along_[i] - along_[i - 1];
                const float t = len > 0 ? (s - along_[i - 1]) / len : 1.0f;
                return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
            }
        }
        // Reached only when there is a single point, as with two or more the last leg returns
        // above.
        return points_.back();
    }

private:
    std::vector<glm::vec3> points_;
    std::vector<float> along_;
};

}  // namespace

ConsoleDriver::ConsoleDriver(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

ConsoleDriver::~ConsoleDriver() {
    // Lifts the keys whose flags are still set, without running a frame; the input system may
    // already be gone by then.
    if (InputSystem* input = InputSystem::Current()) {
        for (auto [held, key] : {std::pair{left_, KeyCode::LeftArrow},
                                 {right_, KeyCode::RightArrow},
                                 {gas_, KeyCode::W},
                                 {brake_, KeyCode::S}}) {
            if (held)
                input->SimulateKeyUp(key);
        }
    }
}

void ConsoleDriver::AddCommands(AutomationConsole& console) {
    console.AddCommand("drive-to-finish SECONDS", [](ConsoleCall& call) {
        double seconds = 0;
        if (!call.Seconds(1, seconds) || !call.Input())
            return false;
        std::string problem;
        // Fail runs only when the drive returned false, by which time `problem` holds the reason.
        return ConsoleDriver(call.engine(), call.out()).DriveToFinish(seconds, problem) || call.Fail(problem);
    });
    console.AddCommand("drive-into PATH SECONDS", [](ConsoleCall& call) {
        double seconds = 0;
        GameObject* target = call.Object(call[1]);
        if (!target || !call.Seconds(2, seconds) || !call.Input())
            return false;
        std::string problem;
        return ConsoleDriver(call.engine(), call.out()).DriveInto(*target, seconds, problem) ||
               call.Fail(problem);
    });
}

// Returns the heading error in degrees, -180 to 180, positive to the right; callers divide it by a
// full-lock angle and clamp.
float ConsoleDriver::SteerToward(const CarController& car, const glm::vec3& target) {
    const glm::vec2 forward = Flat(car.transform()->forward());
    const glm::vec2 to = Flat(target) - Flat(car.transform()->position());
    // Without a direction on the ground, as when the target is straight above, normalizing would
    // divide by zero, so the answer is straight on.
    if (glm::length(forward) < 1e-3f || glm::length(to) < 1e-3f)
        return 0.0f;
    // Facing (0, 1) with the target toward (0.7, 0.7), both the cross and the dot term are 0.7,
    // which makes 45 degrees to the right.
    const glm::vec2 f = glm::normalize(forward), d = glm::normalize(to);
    // x right, z forward: a positive cross term puts the target on the right.
    const float angle = glm::degrees(std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d)));
    return angle;
}

void ConsoleDriver::Step(const Keys& keys) {
    InputSystem* input = InputSystem::Current();
    // A proportional steer becomes presses spread over frames, as a player taps the arrows.
    steerBalance_ = std::clamp(steerBalance_ + keys.steer, -1.0f, 1.0f);
    // A press costs the balance a whole unit. A steady steer of 0.25 settles into one press in
    // four frames, 0.5 into one in two, and 1 holds the key down.
    bool right = false, left = false;
    if (steerBalance_ >= 0.5f) {
        right = true;
        steerBalance_ -= 1.0f;
    } else if (steerBalance_ <= -0.5f) {
        left = true;
        steerBalance_ += 1.0f;
    }
    // Sends an event only when a key's state changes, so a key held over many frames gets a single
    // key-down.
    auto set = [&](bool& held, bool want, KeyCode key) {
        if (held == want)
            return;
        held = want;
        if (want)
            input->SimulateKeyDown(key);
        else
            input->SimulateKeyUp(key);
    };
    set(left_, left, KeyCode::LeftArrow);
    set(right_, right, KeyCode::RightArrow);
    set(gas_, keys.gas, KeyCode::W);
    set(brake_, keys.brake, KeyCode::S);
    // The changes are sent before the frame, so it sees them together.
    engine_.RunFrames(1);
}

void ConsoleDriver::ReleaseAll() {
    Step(Keys{});
    // Drops the leftover steer, so a later Step starts from zero.
    steerBalance_ = 0.0f;
}

// Must come after the caller has updated standstill_ and before Step, since it may replace the
// keys just chosen.
void ConsoleDriver::Reverse(Keys& keys, float steer) {
    const double dt = engine_.config().fixedFrameSeconds;
    if (reversing_ <= 0.0 && keys.gas && standstill_ >= kStandstillSeconds) {
        reversing_ = kReverseSeconds;
        // The side is picked once and kept for the whole manoeuvre; a steer of exactly 0 turns the
        // wheel left.
        reverseSteer_ = steer >= 0 ? -1.0f : 1.0f;  // backing up with the wheel the other way
    }
    if (reversing_ > 0.0) {
        reversing_ -= dt;
        // After backing up, the vehicle must stand still for the full time again before another
        // reverse starts.
        standstill_ = 0.0;
        keys = Keys{false, true, reverseSteer_};
    }
}

bool ConsoleDriver::DriveToFinish(double seconds, std::string& problem) {
    CarController* car = Vehicle();
    if (!car) {
        problem = "drive-to-finish: no player vehicle to drive";
        return false;
    }
    const DrivingLine* placed = PlacedLine(car->transform()->position());
    if (!placed) {
        problem = "drive-to-finish: no DrivingLine on a placed track";
        return false;
    }
    // The world points are taken once into the Track, so the DrivingLine itself is not needed
    // again if a restart removes it.
    const Track track(placed->WorldPoints());
    const double dt = engine_.config().fixedFrameSeconds;
    const double start = Time::unscaledTime();
    const double end = start + seconds - 1e-9;
    size_t segment = 0;
    float along = 0.0f;
    double pastEnd = -1.0;  // unscaled time at which the vehicle passed the line's end
    CarController* driven = car;
    // Kept for the final message, as there may be no vehicle left to ask by then.
    glm::vec3 lastSeen = car->transform()->position();
    float lastSpeed = 0.0f;
    while (Time::unscaledTime() < end && !engine_.QuitRequested()) {
        car = Vehicle();
        if (!car) {  // between a restart's removal and the new vehicle
            // A frame must run here as well, or game time would stand still and the loop would
            // never end.
            Step(Keys{});
            continue;
        }
        if (car != driven) {  // the level restarted: a new vehicle at the start
            driven = car;
            // Project only searches onward, so a vehicle back at the start needs the segment
            // reset.
            segment = 0;
            pastEnd = -1.0;
        }
        const glm::vec3 position = car->transform()->position();
        lastSeen = position;
        lastSpeed = car->speed();
        along = track.Project(position, segment);
        const bool frozen = car->rigid()->isKinematic();
        // The run counts as over only when control is off and the body is kinematic; either one
        // alone keeps the loop going. Having passed the line's end decides between finish and
        // failure.
        if (!car->controlEnabled() && frozen) {
            ReleaseAll();
            if (pastEnd >= 0.0) {
                out_ << Format("drive-to-finish: finished after %.1f s", Time::unscaledTime() - start)
                     << std::endl;
                return true;
            }
            problem = "drive-to-finish: the run ended " +
                      Format("%.1f m before the finish, at ", track.length() - along) + Where(position);
            return false;
        }
        // Half a metre of slack, set only once, so the grace time counts from the first passing.
        if (pastEnd < 0.0 && along >= track.length() - 0.5f)
            pastEnd = Time::unscaledTime();
        if (pastEnd >= 0.0 && Time::unscaledTime() - pastEnd > kFinishGraceSeconds) {
            ReleaseAll();
            problem = "drive-to-finish: the car passed the end of the line at " + Where(position) +
                      " but the run did not end";
            return false;
        }
        const float speed = car->speed();
        // Aims 4 m plus three quarters of a second's travel ahead: at 36 km/h, which is 10 m/s,
        // that is 11.5 m.
        const float lookahead = 4.0f + 0.25f * speed / 3.6f * 3.0f;
        const float angle = SteerToward(*car, track.At(along + lookahead));
        Keys keys;
        // The angle is to the point ahead, so the lower limit applies before the corner is
        // reached.
        const float limit = std::fabs(angle) > kCorneringAngle ? kCorneringKmh : kCruiseKmh;
        keys.gas = speed < limit;
        // Between the limit and 15 km/h above it the car coasts: in a corner, gas up to 30 and
        // brake above 45.
        keys.brake = speed > limit + 15.0f;
        keys.steer = std::clamp(angle / kFullLockAngle, -1.0f, 1.0f);
        // A kinematic body cannot move, so waiting in that state does not count as being stuck.
        standstill_ = keys.gas && speed < kStandstillKmh && !frozen ? standstill_ + dt : 0.0;
        Reverse(keys, keys.steer);
        Step(keys);
    }
    ReleaseAll();
    // Names the point at the end of the current leg, numbered from 0 and capped at the last one. A
    // quit request ends up here as well as a timeout.
    size_t waypoint = std::min(segment + 1, track.count() - 1);
    problem =
        "drive-to-finish: the car got stuck at " + Where(lastSeen) +
        Format(", %.1f m along the %.0f m line, short of waypoint %.0f", along, track.length(),
               static_cast<double>(waypoint)) +
        Format(" of %.0f, %.0f km/h, after %g s", static_cast<double>(track.count() - 1), lastSpeed, seconds);
    return false;
}

bool ConsoleDriver::DriveInto(GameObject& target, double seconds, std::string& problem) {
    CarController* car = Vehicle();
    if (!car) {
        problem = "drive-into: no player vehicle to drive";
        return false;
    }
    // Frames run below may destroy the target, so it is held through a Ref and its name is copied
    // for the messages.
    Ref<GameObject> aim(&target);
    const std::string name = target.name();
    bool touched = false;
    float hitSpeed = 0.0f;
    auto id = CarController::OnPlayerCollision().Subscribe([&](CarController& vehicle, const Collision& hit) {
        GameObject* other = hit.gameObject();
        GameObject* wanted = aim.Get();
        // Only the first touch counts, so `hitSpeed` is the speed when that collision was
        // reported.
        if (touched || !other || !wanted)
            return;
        if (other == wanted || other->transform()->IsChildOf(wanted->transform())) {
            touched = true;
            hitSpeed = vehicle.speed();
        }
    });
    const double dt = engine_.config().fixedFrameSeconds;
    const double end = Time::unscaledTime() + seconds - 1e-9;
    while (!touched && Time::unscaledTime() < end && !engine_.QuitRequested()) {
        car = Vehicle();
        // Unlike DriveToFinish, this gives up when the vehicle is gone instead of waiting for a
        // new one.
        if (!aim || !car || (!car->controlEnabled() && car->rigid()->isKinematic()))
            break;
        Keys keys;
        const float angle = SteerToward(*car, aim->transform()->position());
        keys.gas = true;
        // An error of 5 degrees gives 0.5 here, an arrow press every second frame, where the line
        // driver would already hold the key.
        keys.steer = std::clamp(angle / kAimFullLockAngle, -1.0f, 1.0f);
        standstill_ = car->speed() < kStandstillKmh ? standstill_ + dt : 0.0;
        Reverse(keys, keys.steer);
        Step(keys);
    }
    // The handler refers to locals of this method, so it must be removed before returning.
    // ReleaseAll then runs one more frame, whose collisions no longer count.
    CarController::OnPlayerCollision().Unsubscribe(id);
    ReleaseAll();
    // Tested before the target's existence, so an object that is destroyed by the hit still counts
    // as hit.
    if (touched) {
        out_ << "drive-into: hit " << name << Format(" at %.0f km/h", hitSpeed) << std::endl;
        return true;
    }
    if (!aim) {
        problem = "drive-into: the target was removed before the vehicle reached it";
        return false;
    }
    // Fetched again because ReleaseAll ran a frame since the last lookup.
    car = Vehicle();
    problem = "drive-into: the vehicle did not touch \"" + name + "\"" +
              (car ? " (it is at " + Where(car->transform()->position()) + ", " +
                         Format("%.1f m away",
                                glm::distance(car->transform()->position(), aim->transform()->position())) +
                         ")"
                   : std::string(" (no player vehicle)"));
    return false;
}

}  // namespace dw
