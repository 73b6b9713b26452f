/*
 * Samples the world poses of rigidbodies into a ring each fixed step and later drives the same
 * transforms from it. A body's index in bodies_ is its column in every sample, and written_ stamps
 * poses and dents alike, so both can be looked up for one moment. Play saves the live state, stops
 * scaled time and shows the first sample; Update then moves the playhead in real time and calls
 * ShowAt, and Stop restores what Play changed before it calls the end callback. Recording pauses
 * while playing, so ring and body list stay fixed.
 */
#include "engine/vehiclekit/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/ChaseCamera.h"
#include "engine/vehiclekit/DamageModule.h"

namespace dw {

void ReplayRecorder::Start() {
    Prepare();
}

void ReplayRecorder::Prepare() {
    step_ = Time::fixedDeltaTime();
    // Rounded up, and at least one sample: 10 seconds at a step of 0.02 give 500.
    const auto samples = static_cast<size_t>(std::max(1.0f, std::ceil(seconds / step_)));
    const auto width = static_cast<size_t>(std::max(maxBodies, 1));
    ring_.assign(samples, std::vector<Pose>(width));
    bodies_.clear();
    bodies_.reserve(width);
    live_.assign(width, Pose{});
    next_ = count_ = 0;
    written_ = 0;
    rides_.clear();  // their stamps were the last recording's
    // Makes the next FindBodies search even if the world's body set has not changed, since bodies_
    // was just emptied.
    searchedVersion_.reset();
    // Unbinding first makes FollowDents bind again even when the focus still has the same module,
    // so old dents with old stamps are dropped.
    dents_.Bind(nullptr, 0);
    FollowDents();
}

// Cheap enough for each step, as it binds only when the module or its mesh count differs. Binding
// discards the dents recorded so far.
void ReplayRecorder::FollowDents() {
    Transform* target = focus.Get();
    DamageModule* module = target ? focusModule_.Get(*target->gameObject()) : nullptr;
    // A vehicle's meshes are known once its module is initialised, on the vehicle's first frame.
    if (module != dents_.module() || (module && module->meshCount() != dents_.meshCount()))
        dents_.Bind(module, static_cast<size_t>(std::max(maxDentChanges, 0)));
}

// New bodies (loose wheels, parts) join the recording in the step they come into the world.
void ReplayRecorder::FindBodies() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || searchedVersion_ == world->bodiesVersion())
        return;
    searchedVersion_ = world->bodiesVersion();
    for (Rigidbody* body : world->bodies()) {
        // Samples have exactly this many columns. Entries are not removed when a body is
        // destroyed, since that would shift the columns of the others.
        if (bodies_.size() >= static_cast<size_t>(std::max(maxBodies, 1)))
            return;
        GameObject* go = body->gameObject();
        if (!go->scene() || !go->activeInHierarchy())
            continue;
        Transform* t = go->transform();
        if (std::none_of(bodies_.begin(), bodies_.end(),
                         [&](const Ref<Transform>& r) { return r.Get() == t; }))
            bodies_.emplace_back(t);
    }
}

// hidden_ has entries only during a replay, so at other times this does nothing.
void ReplayRecorder::SetShown(size_t body, bool shown) {
    if (body >= hidden_.size())
        return;
    std::vector<Ref<MeshRenderer>>& hidden = hidden_[body];
    if (shown) {
        for (const Ref<MeshRenderer>& renderer : hidden) {
            if (MeshRenderer* r = renderer.Get())
                r->SetEnabled(true);
        }
        hidden.clear();
        return;
    }
    if (!hidden.empty())
        return;
    for (MeshRenderer* r : bodies_[body]->gameObject()->GetComponentsInChildren<MeshRenderer>(false)) {
        // Only renderers that were on are noted, so those already off stay off when the body is
        // shown again.
        if (r->enabled()) {
            r->SetEnabled(false);
            hidden.emplace_back(r);
        }
    }
}

void ReplayRecorder::ShowAllHidden() {
    for (size_t i = 0; i < hidden_.size(); ++i)
        SetShown(i, true);
    hidden_.clear();
}

// Setting a parent's world pose carries its children along, so a child posed first would be moved
// away again. Depth counts the parents: a root has 0, a wheel directly under it 1. Equal depths
// keep their recording order.
void ReplayRecorder::SortByDepth() {
    std::vector<int> depth(bodies_.size(), 0);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        for (Transform* t = bodies_[i].Get(); t && t->parent(); t = t->parent())
            ++depth[i];
    }
    order_.resize(bodies_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return depth[a] < depth[b]; });
}

void ReplayRecorder::FixedUpdate() {
    if (playing_ || ring_.empty())
        return;
    // A new player vehicle is a new run: its recording starts empty.
    if (CarController* player = CarController::PlayerVehicle();
        player && player->transform() != focus.Get()) {
        focus = player->transform();
        Prepare();
    }
    FindBodies();
    std::vector<Pose>& sample = ring_[next_];
    for (size_t i = 0; i < sample.size(); ++i) {
        Transform* t = i < bodies_.size() ? bodies_[i].Get() : nullptr;
        // Empty columns and inactive or destroyed bodies are written too, as absent; otherwise the
        // pose from the ring's previous lap would remain.
        sample[i] =
            t && t->gameObject()->activeInHierarchy() ? Pose{t->position(), t->rotation(), true} : Pose{};
    }
    FollowDents();
    // The dents take the stamp of the pose sample just written. With written_ at 600 afterwards
    // and 500 samples kept, FirstStamp is 100.
    dents_.Record(written_++);
    next_ = (next_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
}

void ReplayRecorder::Succeed(const Transform& body, Transform& successor) {
    for (Ref<Transform>& followed : bodies_) {
        if (followed.Get() == &body) {
            // Taking over the slot keeps its column, so samples recorded for the old body now pose
            // the successor.
            followed = &successor;
            order_.clear();  // the successor is a root: sorted again when next shown
            return;
        }
    }
}

void ReplayRecorder::Precede(Transform& body, Transform& carrier) {
    const glm::quat inverse = glm::inverse(carrier.rotation());
    // A body has at most one ride, the latest; rides of destroyed bodies are dropped on the way.
    std::erase_if(rides_, [&](const Ride& ride) { return !ride.body || ride.body.Get() == &body; });
    rides_.push_back({&body, &carrier, inverse * (body.position() - carrier.position()),
                      inverse * body.rotation(), written_});
}

std::optional<ReplayRecorder::Pose> ReplayRecorder::Carried(const Transform& body, uint64_t stamp,
                                                            const std::vector<Pose>& a,
                                                            const std::vector<Pose>& b, float blend) const {
    const auto ride =
        std::find_if(rides_.begin(), rides_.end(), [&](const Ride& r) { return r.body.Get() == &body; });
    // From `since` on the body had its own place in the world, so if it is absent in a later
    // sample it was not riding and stays hidden.
    if (ride == rides_.end() || stamp >= ride->since)
        return std::nullopt;
    const auto carrier = std::find_if(bodies_.begin(), bodies_.end(), [&](const Ref<Transform>& t) {
        return t.Get() == ride->carrier.Get();
    });
    if (carrier == bodies_.end())
        return std::nullopt;
    const auto j = static_cast<size_t>(carrier - bodies_.begin());
    if (!a[j].present || !b[j].present)
        return std::nullopt;
    const glm::vec3 position = glm::mix(a[j].position, b[j].position, blend);
    const glm::quat rotation = glm::slerp(a[j].rotation, b[j].rotation, blend);
    // Precede stored the offset in the carrier's frame, so turning it by the blended rotation and
    // adding the blended position gives the world pose. Scale plays no part on either side.
    return Pose{position + rotation * ride->position, rotation * ride->rotation, true};
}

float ReplayRecorder::recordedSeconds() const {
    // Time lies between samples: 500 samples at 0.02 span 499 steps, 9.98 seconds.
    return count_ > 1 ? static_cast<float>(count_ - 1) * step_ : 0.0f;
}

size_t ReplayRecorder::memoryBytes() const {
    size_t bytes =
        bodies_.capacity() * sizeof(Ref<Transform>) + live_.capacity() * sizeof(Pose) + dents_.memoryBytes();
    for (const auto& sample : ring_)
        bytes += sample.capacity() * sizeof(Pose);
    return bytes + ring_.capacity() * sizeof(std::vector<Pose>);
}

const std::vector<ReplayRecorder::Pose>& ReplayRecorder::Sample(size_t age) const {
    // next_ is the slot written next, so the oldest kept sample lies count_ slots before it;
    // adding the ring size keeps the unsigned sum from going below zero. With size 500, next_ 3
    // and count_ 3, age 0 is slot 0.
    return ring_[(next_ + ring_.size() - count_ + age) % ring_.size()];
}

bool ReplayRecorder::ShowAt(float secondsFromStart) {
    if (count_ == 0)
        return false;
    // At a step of 0.02, 0.05 seconds is 2.5: samples 2 and 3, blended by half. At the very end
    // both indices are the last sample and the blend is 0.
    const float at = std::clamp(secondsFromStart / step_, 0.0f, static_cast<float>(count_ - 1));
    const auto first = static_cast<size_t>(std::floor(at));
    const size_t second = std::min(first + 1, count_ - 1);
    const float blend = at - static_cast<float>(first);
    const std::vector<Pose>& a = Sample(first);
    const std::vector<Pose>& b = Sample(second);
    if (order_.size() != bodies_.size())
        SortByDepth();
    for (size_t i : order_) {
        Transform* t = bodies_[i].Get();
        if (!t)
            continue;
        const bool absent = !a[i].present && !b[i].present;
        const std::optional<Pose> carried =
            absent && !rides_.empty() ? Carried(*t, FirstStamp() + first, a, b, blend) : std::nullopt;
        if (playing_)
            SetShown(i, !absent || carried);
        if (carried) {
            t->SetPosition(carried->position);
            t->SetRotation(carried->rotation);
        }
        if (absent)
            continue;
        // With the body present in only one of the two samples, that pose serves as both ends;
        // blending with the absent one would pull it towards the origin.
        const Pose& from = a[i].present ? a[i] : b[i];
        const Pose& to = b[i].present ? b[i] : a[i];
        t->SetPosition(glm::mix(from.position, to.position, blend));
        t->SetRotation(glm::slerp(from.rotation, to.rotation, blend));
    }
    // Dents are not blended: they appear when the playhead reaches their sample. Outside a replay
    // this call has no effect.
    dents_.ShowAt(FirstStamp() + first);
    return true;
}

bool ReplayRecorder::Play(float speed, std::function<void()> onEnd) {
    if (playing_ || count_ < 2)
        return false;
    // Must come before the first ShowAt, which moves these same transforms.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Transform* t = bodies_[i].Get();
        live_[i] = t ? Pose{t->position(), t->rotation(), true} : Pose{};
    }
    Camera* camera = Camera::main();
    camera_ = camera ? camera->transform() : nullptr;
    // The chase rig would pull the camera back behind the car: it rests while the replay orbits.
    auto* chase = camera ? camera->GetComponent<ChaseCamera>() : nullptr;
    pausedChase_ = chase && chase->enabled() ? chase : nullptr;
    if (pausedChase_)
        chase->SetEnabled(false);
    if (Transform* c = camera_.Get())
        cameraBefore_ = {c->position(), c->rotation(), true};
    SortByDepth();  // detached parts are roots now
    // Dents since the last sample count as its own; the hardest hit of the recording plays slowed.
    dents_.Record(written_ - 1);
    dents_.Begin(FirstStamp());
    slowFrom_ = slowTo_ = 0.0f;
    if (const std::optional<uint64_t> hardest = dents_.HardestSample(FirstStamp())) {
        // With first stamp 100, hardest 350 and a step of 0.02 the hit is at 5 seconds; 0.4 before
        // and 1.2 after give a slow span from 4.6 to 6.2.
        const float at = static_cast<float>(*hardest - FirstStamp()) * step_;
        slowFrom_ = at - slowHitBefore;
        slowTo_ = at + slowHitAfter;
    }
    timeScaleBefore_ = Time::timeScale();
    Time::SetTimeScale(0.0f);  // nothing of the run moves on while it is shown again
    // Sized before ShowAt, which hides bodies through it.
    hidden_.assign(bodies_.size(), {});
    playing_ = true;
    playhead_ = 0.0f;
    // A speed of zero or less would never bring the playhead to the end.
    speed_ = std::max(speed, 0.01f);
    onEnd_ = std::move(onEnd);
    ShowAt(0.0f);
    return true;
}

void ReplayRecorder::Stop() {
    if (!playing_)
        return;
    // Cleared first, so a nested call to Stop returns at once.
    playing_ = false;
    for (size_t i : order_) {
        Transform* t = bodies_[i].Get();
        if (t && live_[i].present) {
            t->SetPosition(live_[i].position);
            t->SetRotation(live_[i].rotation);
        }
    }
    dents_.End();
    ShowAllHidden();
    if (Transform* c = camera_.Get()) {
        c->SetPosition(cameraBefore_.position);
        c->SetRotation(cameraBefore_.rotation);
    }
    if (ChaseCamera* chase = pausedChase_.Get())
        chase->SetEnabled(true);
    pausedChase_ = nullptr;
    Time::SetTimeScale(timeScaleBefore_);
    // The callback runs last, with everything restored, and onEnd_ is emptied beforehand, so it
    // may start another replay with its own callback.
    if (auto done = std::exchange(onEnd_, nullptr))
        done();
}

void ReplayRecorder::Update() {
    if (!playing_)
        return;
    // Play set the time scale to 0, so only unscaled time advances here.
    const float dt = Time::unscaledDeltaTime();
    const bool slowed = playhead_ >= slowFrom_ && playhead_ < slowTo_ && slowHitSpeed > 0.0f;
    // At speed 1 and slowHitSpeed 0.3, a frame of 0.02 seconds advances the recording by 0.006.
    // Values above 1 don't speed the hit up, and zero or less turns slowing off.
    playhead_ += dt * speed_ * (slowed ? std::min(slowHitSpeed, 1.0f) : 1.0f);
    const bool skipped = Input::GetKeyDown(KeyCode::Escape) || Input::GetMouseButtonDown(0);
    if (skipped || playhead_ >= recordedSeconds()) {
        Stop();
        return;
    }
    ShowAt(playhead_);
    Transform* c = camera_.Get();
    Transform* target = focus.Get();
    if (!c || !target)
        return;
    // The orbit uses real time, so slowing the hit does not slow the camera.
    orbitAngle_ += glm::radians(orbitSpeed) * dt;
    // Read after ShowAt, so the camera circles the replayed place of the focus.
    const glm::vec3 centre = target->position();
    c->SetPosition(centre + glm::vec3(std::sin(orbitAngle_), 0, std::cos(orbitAngle_)) * orbitDistance +
                   glm::vec3(0, orbitHeight, 0));
    c->LookAt(centre + glm::vec3(0, 0.8f, 0));
}

void ReplayRecorder::OnEnable() {
    active_.push_back(this);
}

void ReplayRecorder::OnDisable() {
    // Removed before Stop, so the end callback no longer gets this recorder from main().
    std::erase(active_, this);
    Stop();
}

}  // namespace dw
