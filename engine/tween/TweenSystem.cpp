/*
 * Advances running tweens once per frame out of a chunked pool addressed by slot. BeginFrame fixes
 * the frame's time and AfterUpdate runs the pass: RunPass steps root tweens, StepTo turns elapsed
 * seconds into a cycle and an eased progress, and then Apply writes the value or StepChildren
 * drives a sequence's tweens through StepTo again. User callbacks run in the middle of this and
 * may create, kill or complete tweens, so a kill only sets a flag, StepTo checks Alive before it
 * goes on, and slots are recycled by Compact once the pass is over.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dw {

namespace {

// The system constructed last; TweenHandle reaches the pool through it.
TweenSystem* currentSystem = nullptr;
// Generations come from one counter for every system, so a handle kept from an earlier engine
// never matches a tween of a later one.
uint32_t lastGeneration = 0;
// Slack for comparing accumulated frame times with float durations.
constexpr double kTimeEpsilon = 1e-6;
// A sequence crossing more cycles than this in one frame skips the rest (a pathological timeline).
constexpr int kMaxCyclesPerStep = 1000;

uint32_t NextGeneration() {
    // On wrap-around 0 is skipped, because generation 0 marks the null handle and a reset slot.
    if (++lastGeneration == 0)
        lastGeneration = 1;
    return lastGeneration;
}

// A handle that pointed at an object which no longer exists.
bool IsGone(const Ref<Object>& ref) {
    // An empty ref was not set in the first place and does not count as gone, so a tween without a
    // target keeps running.
    return !ref.IsEmpty() && !ref.Get();
}

// Left-handed look rotation (forward +z along `direction`), matching Transform::LookAt.
glm::quat LookRotation(const glm::vec3& direction) {
    // Needs a unit direction, which becomes the third column of the matrix as it is. When it is
    // nearly parallel to +y the cross product would shrink towards zero and could not be
    // normalized, so +z serves as up there. For a direction of +z the columns come out as +x, +y,
    // +z, which is no rotation.
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(direction, up)) > 0.9999f)
        up = glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(up, direction));
    glm::vec3 realUp = glm::cross(direction, right);
    return glm::quat_cast(glm::mat3(right, realUp, direction));
}

}  // namespace

TweenSystem::TweenSystem(Engine&) : now_(Time::time()) {
    currentSystem = this;
}

TweenSystem::~TweenSystem() {
    // A system constructed later may already have taken the place of this one and must stay
    // current.
    if (currentSystem == this)
        currentSystem = nullptr;
}

TweenSystem* TweenSystem::Current() {
    return currentSystem;
}

void TweenSystem::BeginFrame() {
    // The frame's game time, read once so that tweens made anywhere in the frame (fixed steps
    // included, where Time::time() is the fixed clock) count from the same instant.
    now_ = Time::time();
}

void TweenSystem::AfterUpdate() {
    RunPass(now_);
}

void TweenSystem::RunPass(double gameTime) {
    now_ = gameTime;
    // Tweens started during the pass count from now and are not stepped until the next frame.
    constexpr size_t kPrefetchAhead = 4;  // the pass is bound by memory latency, not arithmetic
    // The walk goes by index up to a count taken beforehand, because a callback that creates a
    // tween appends to active_ and may reallocate it.
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count)
            __builtin_prefetch(&At(active_[i + kPrefetchAhead]));
        uint32_t slot = active_[i];
        TweenData& t = At(slot);
        // Children get their time from their sequence, so stepping them here as well would advance
        // them twice.
        if (t.killed || !t.playing || t.parent != TweenData::kNoParent)
            continue;
        double dt = now_ - t.lastTime;
        t.lastTime = now_;
        // A tween made earlier in this frame has lastTime equal to now_, so its first step comes
        // in a later frame. Frames in which game time stands still run no steps and no callbacks.
        if (dt > 0.0)
            StepTo(slot, t.elapsed + dt);
    }
    Compact();
}

TweenHandle TweenSystem::Create(TweenKind kind, float duration, Object* subject) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = used_++;
        // The upper bits of a slot number select its chunk. Each chunk is a separate allocation,
        // so a TweenData reference held across a callback stays valid when the pool grows.
        if ((slot >> kChunkBits) >= chunks_.size())
            chunks_.push_back(std::make_unique<Chunk>());
    }
    TweenData& t = At(slot);
    t.inUse = true;
    t.generation = NextGeneration();
    t.kind = kind;
    SetDuration(t, duration);
    t.lastTime = now_;
    t.subject = subject;
    active_.push_back(slot);
    return {slot, t.generation};
}

TweenData* TweenSystem::Resolve(const TweenHandle& handle) {
    // The slot is checked against used_ before At, since a handle kept from an earlier system may
    // name a slot this pool has not reached yet.
    if (handle.generation() == 0 || handle.slot() >= used_)
        return nullptr;
    TweenData& t = At(handle.slot());
    // A killed tween stops resolving at once, although its slot is released only in a later
    // Compact.
    return t.generation == handle.generation() && t.inUse && !t.killed ? &t : nullptr;
}

const TweenData* TweenSystem::Resolve(const TweenHandle& handle) const {
    // Casting const away is harmless here because the other overload only reads.
    return const_cast<TweenSystem*>(this)->Resolve(handle);
}

void TweenSystem::SetDuration(TweenData& tween, double seconds) {
    tween.duration = static_cast<float>(seconds);
    // Derived from the rounded float rather than from seconds, so that both fields describe the
    // same length. The 0 for an empty duration is not used for progress: StepTo treats such a
    // tween as done first.
    tween.inverseDuration = tween.duration > 0.0f ? 1.0 / tween.duration : 0.0;
}

// Used inside a step, where the slot is known to be in range, to find out whether a callback has
// killed the tween.
bool TweenSystem::Alive(uint32_t slot, uint32_t generation) const {
    const TweenData& t = At(slot);
    return t.generation == generation && !t.killed;
}

// ----- handle operations -----

void TweenSystem::Pause(const TweenHandle& handle) {
    TweenData* t = Resolve(handle);
    if (!t || t->parent != TweenData::kNoParent || !t->playing)
        return;
    t->playing = false;
    // Time that passed this frame before the pause is still owed to the tween.
    t->owed = now_ - t->lastTime;
}

void TweenSystem::Play(const TweenHandle& handle) {
    TweenData* t = Resolve(handle);
    if (!t || t->parent != TweenData::kNoParent || t->playing)
        return;
    t->playing = true;
    // Shifts the clock so that the pause drops out but the owed time remains. Paused at 10.02 with
    // lastTime 10.00, the tween is owed 0.02; resumed at 15.00 it gets lastTime 14.98, and a pass
    // at 15.00 plays those 0.02 seconds.
    t->lastTime = now_ - t->owed;
    t->owed = 0.0;
}

void TweenSystem::Kill(const TweenHandle& handle) {
    if (Resolve(handle))
        MarkKilled(handle.slot());
}

void TweenSystem::Complete(const TweenHandle& handle) {
    TweenData* t = Resolve(handle);
    if (!t || t->parent != TweenData::kNoParent)
        return;
    if (t->loops < 0) {
        MarkKilled(handle.slot());
        return;
    }
    if (t->stepping) {
        // Asked from inside one of its own callbacks: finish once that step is over.
        t->completeRequested = true;
        return;
    }
    // The exact end of the last cycle: a delay of 0.5 and three loops of 2 seconds give 6.5.
    // StepTo does not look at playing, so a paused tween completes too, and one still in its delay
    // takes its start values now.
    StepTo(handle.slot(), static_cast<double>(t->delay) + static_cast<double>(t->duration) * t->loops);
}

bool TweenSystem::IsPlaying(const TweenHandle& handle) const {
    const TweenData* t = Resolve(handle);
    return t && RootPlaying(*t);
}

bool TweenSystem::RootPlaying(const TweenData& tween) const {
    // Only the outermost sequence can be paused, so its flag decides for everything nested in it.
    const TweenData* t = &tween;
    while (t->parent != TweenData::kNoParent)
        t = &At(t->parent);
    return t->playing && !t->killed;
}

// ----- sequences -----

bool TweenSystem::AddToSequence(const TweenHandle& sequence, const TweenHandle& child, double start,
                                bool join) {
    TweenData* seq = Resolve(sequence);
    TweenData* c = Resolve(child);
    if (!seq || seq->kind != TweenKind::Sequence) {
        Debug::LogError("Tween: adding to a sequence that is not active");
        return false;
    }
    if (!c) {
        Debug::LogError("Tween: a sequence cannot take a tween that is not active");
        return false;
    }
    if (c->parent != TweenData::kNoParent) {
        Debug::LogError("Tween: the tween is already part of a sequence");
        return false;
    }
    // Walks from the sequence up through its parents. If A holds B, adding A to B meets A on the
    // way and is refused; otherwise the parent links would form a ring and RootPlaying would not
    // end.
    for (uint32_t s = sequence.slot();; s = At(s).parent) {
        if (s == child.slot()) {
            Debug::LogError("Tween: a sequence cannot contain itself");
            return false;
        }
        if (At(s).parent == TweenData::kNoParent)
            break;
    }
    if (c->loops < 0) {
        Debug::LogWarning("Tween: an endless tween in a sequence plays one cycle");
        c->loops = 1;
    }
    // The delay counts once and the duration once per loop: 0.5 + 2 * 1 gives a span of 2.5.
    double span = static_cast<double>(c->delay) + static_cast<double>(c->duration) * c->loops;
    if (join) {
        // A joined tween starts together with the last appended one. A negative start means append
        // at the current end, and a start of zero or more is taken as given without moving
        // sequenceLastStart.
        start = seq->sequenceLastStart;
    } else if (start < 0.0) {
        start = seq->duration;
        seq->sequenceLastStart = start;
    }
    c->parent = sequence.slot();
    needsCompaction_ = true;
    // A child's own pause state is dropped, as it now follows the sequence.
    c->playing = true;
    seq->children.push_back({child.slot(), start, span});
    // The sequence only grows: appending a span of 2.5 to 2 seconds gives 4.5, while a short
    // joined tween leaves the length alone.
    SetDuration(*seq, std::max(static_cast<double>(seq->duration), start + span));
    return true;
}

void TweenSystem::AppendInterval(const TweenHandle& sequence, double seconds) {
    TweenData* seq = Resolve(sequence);
    // Only the end moves, so a later join still lines up with the last appended tween, not with
    // the gap.
    if (seq && seq->kind == TweenKind::Sequence)
        SetDuration(*seq, seq->duration + seconds);
}

// ----- queries by target -----

bool TweenSystem::Matches(const TweenData& tween, const Object& target) const {
    // An explicit target replaces the subject for matching; the subject is then not considered.
    const Object* o = tween.target.IsEmpty() ? tween.subject.Get() : tween.target.Get();
    if (!o)
        return false;
    if (o == &target)
        return true;
    // A tween on a component, such as a Transform, also answers to the game object that owns it.
    auto* component = dynamic_cast<const Component*>(o);
    return component && component->gameObject() == &target;
}

bool TweenSystem::IsTweening(const Object& target, bool onlyPlaying) const {
    // Scans the pool rather than active_, so tweens inside sequences are found as well.
    for (uint32_t slot = 0; slot < used_; ++slot) {
        const TweenData& t = At(slot);
        if (t.inUse && !t.killed && Matches(t, target) && (!onlyPlaying || RootPlaying(t)))
            return true;
    }
    return false;
}

int TweenSystem::KillAll(const Object& target) {
    int killed = 0;
    for (uint32_t slot = 0; slot < used_; ++slot) {
        const TweenData& t = At(slot);
        if (t.inUse && !t.killed && Matches(t, target)) {
            // Killing a sequence marks its children too, and children that fall this way are not
            // added to the count.
            MarkKilled(slot);
            ++killed;
        }
    }
    return killed;
}

size_t TweenSystem::ActiveCount() const {
    size_t count = 0;
    for (uint32_t slot = 0; slot < used_; ++slot)
        count += At(slot).inUse && !At(slot).killed;
    return count;
}

// ----- stepping -----

void TweenSystem::StepTo(uint32_t slot, double elapsed) {
    TweenData& t = At(slot);
    const uint32_t generation = t.generation;
    // Stored before the delay check, so that waiting time adds up from frame to frame.
    t.elapsed = elapsed;
    Object* subject = t.subject.Get();
    if ((!subject && !t.subject.IsEmpty()) || IsGone(t.target)) {
        MarkKilled(slot);  // the object went away: stop without a word
        return;
    }
    if (elapsed + kTimeEpsilon < t.delay)
        return;
    // Start values are read only once the delay is over, so the tween sets out from where its
    // subject is by then.
    if (!t.started) {
        Startup(t);
        t.started = true;
    }

    // The tolerance above lets a step through slightly before the delay has ended, which would
    // give a small negative time.
    const double played = std::max(0.0, elapsed - t.delay);
    const double duration = t.duration;
    const bool endless = t.loops < 0 && duration > 0.0;
    const int cycles = t.loops < 0 ? 1 : t.loops;
    bool done;
    int loop;
    double progress;
    if (!endless && played >= duration * cycles - kTimeEpsilon) {
        done = true;
        // The end belongs to the last cycle at full progress, not to the start of a cycle after
        // it. With Yoyo and two loops that is cycle 1 running backward, so the tween ends on its
        // start value.
        loop = cycles - 1;
        progress = 1.0;
    } else {
        done = false;
        // A fractional cycle count, hiding the integer one above: 1.25 seconds played at a
        // duration of 0.5 give 2.5, so loop 2 at progress 0.5. The cap keeps the conversion to int
        // in range.
        double cycles = std::min(played * t.inverseDuration, 1e9);
        loop = static_cast<int>(cycles);  // played is never negative: truncation is floor
        progress = std::clamp(cycles - loop, 0.0, 1.0);
    }
    const bool backward = t.loopType == LoopType::Yoyo && (loop & 1);
    if (backward)
        progress = 1.0 - progress;
    const float eased = Easing::Evaluate(t.ease, static_cast<float>(progress));

    // Set before any user code runs, so that a Complete from a callback is put off instead of
    // entering StepTo again.
    t.stepping = true;
    if (t.kind == TweenKind::Sequence) {
        for (int crossed = 0; t.lastLoop < loop; ++crossed) {
            // Close the cycle that ended within this step, then start the next from the top.
            if (crossed < kMaxCyclesPerStep && !StepChildren(slot, generation, duration))
                return;
            ResetChildren(t);
            ++t.lastLoop;
        }
        // The last step uses the whole duration whatever the ease returns, so the children are
        // given time to play out.
        if (!StepChildren(slot, generation, done ? duration : eased * duration))
            return;
    } else {
        Apply(t, subject, loop, eased, backward);
    }
    if (!Alive(slot, generation))
        return;
    if (t.onUpdate) {
        // Apply holds a path tween to the ends of its path, and the callback is told that same
        // position; other kinds report an overshooting ease as it is.
        t.onUpdate(t.kind == TweenKind::Path ? std::clamp(eased, 0.0f, 1.0f) : eased);
        if (!Alive(slot, generation))
            return;
    }
    // Must be cleared before Complete is called below, which would otherwise only note the request
    // again.
    t.stepping = false;
    if (done) {
        Finish(slot);
    } else if (t.completeRequested) {
        t.completeRequested = false;
        Complete({slot, generation});
    }
}

void TweenSystem::Startup(TweenData& t) {
    Transform* tr = static_cast<Transform*>(t.subject.Get());
    switch (t.kind) {
        case TweenKind::Accessor:
            if (Object* o = t.subject.Get())
                t.read(o, t.from);
            break;
        case TweenKind::Move:
            t.from = glm::vec4(tr->position(), 0.0f);
            break;
        case TweenKind::LocalMove:
            t.from = glm::vec4(tr->localPosition(), 0.0f);
            break;
        case TweenKind::Scale:
            t.from = glm::vec4(tr->localScale(), 0.0f);
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            t.fromRotation = t.kind == TweenKind::Rotate ? tr->rotation() : tr->localRotation();
            t.from = glm::vec4(EulerFromQuat(t.fromRotation), 0.0f);
            break;
        default:
            break;
    }
    // A relative turn by the shortest way is composed as quaternions below, since adding Euler
    // angles would not turn about the local axes.
    bool shortestRelative = t.relative && (t.kind == TweenKind::Rotate || t.kind == TweenKind::LocalRotate) &&
                            t.rotateMode == RotateMode::Shortest;
    if (t.relative && !shortestRelative)
        t.to += t.from;
    // A NaN end holds that component at its start, a NaN start takes the end (logged when made).
    for (int i = 0; i < 4; ++i) {
        if (std::isnan(t.to[i]))
            t.to[i] = std::isnan(t.from[i]) ? 0.0f : t.from[i];
        if (std::isnan(t.from[i]))
            t.from[i] = t.to[i];
    }
    if (t.kind == TweenKind::Rotate || t.kind == TweenKind::LocalRotate) {
        glm::quat turn = QuatFromEuler(glm::vec3(t.to));
        // Multiplying on the right applies the turn in the axes of the start rotation.
        t.toRotation = shortestRelative ? t.fromRotation * turn : turn;
        if (shortestRelative)
            t.to = glm::vec4(EulerFromQuat(t.toRotation), 0.0f);
    }
    // Comes last, so that it covers the relative offset and the NaN replacements; a component held
    // at its start gets a change of 0.
    t.change = t.to - t.from;
    if (t.loops < 0 && t.duration <= 0.0f && t.kind != TweenKind::Sequence)
        Debug::LogWarning("Tween: an endless tween of zero duration plays once");
}

void TweenSystem::Apply(TweenData& t, Object* subject, int loop, float eased, bool backward) {
    glm::vec4 base = t.from;
    // With a start of 0 and a change of 10, cycle 2 at half progress gives 20 + 5 = 25.
    if (t.loopType == LoopType::Incremental && loop > 0)
        base += t.change * static_cast<float>(loop);
    const glm::vec4 v = base + t.change * eased;
    if (t.kind == TweenKind::Value) {
        if (t.write)
            t.write(nullptr, v);
        return;
    }
    if (!subject)
        return;  // a Timer
    auto* tr = static_cast<Transform*>(subject);
    switch (t.kind) {
        case TweenKind::Accessor:
            t.write(subject, v);
            break;
        case TweenKind::Move:
            tr->SetPosition(glm::vec3(v));
            break;
        case TweenKind::LocalMove:
            tr->SetLocalPosition(glm::vec3(v));
            break;
        case TweenKind::Scale:
            tr->SetLocalScale(glm::vec3(v));
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            glm::quat q;
            // Interpolating the angles themselves keeps full turns: as a quaternion, -360 degrees
            // is the same orientation as 0 and nothing would move.
            if (t.rotateMode == RotateMode::Beyond360) {
                q = QuatFromEuler(glm::vec3(v));
            } else {
                if (t.loopType == LoopType::Incremental) {
                    // Each cycle turns on from where the last one ended, by the same turn.
                    for (; t.lastLoop < loop; ++t.lastLoop) {
                        glm::quat turn = glm::inverse(t.fromRotation) * t.toRotation;
                        t.fromRotation = t.toRotation;
                        t.toRotation = glm::normalize(t.toRotation * turn);
                    }
                }
                q = glm::slerp(t.fromRotation, t.toRotation, eased);
            }
            if (t.kind == TweenKind::Rotate)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
            break;
        }
        case TweenKind::Path:
            // An ease may overshoot 0..1, but there is no path beyond its ends.
            ApplyPath(t, *tr, std::clamp(eased, 0.0f, 1.0f), backward);
            break;
        default:
            break;
    }
}

void TweenSystem::ApplyPath(TweenData& t, Transform& tr, float progress, bool backward) {
    if (!t.path.IsValid())
        return;  // logged when the path was made; the object stays where it is
    const bool local = t.pathSpace == PathSpace::Local;
    glm::vec3 position = t.path.PointAt(progress);
    if (local)
        tr.SetLocalPosition(position);
    else
        tr.SetPosition(position);
    if (!t.orientToPath)
        return;
    // On the way back of a Yoyo loop the tangent is reversed, so the object faces where it is
    // going.
    glm::vec3 direction = t.path.TangentAt(progress) * (backward ? -1.0f : 1.0f);
    glm::quat q;
    if (t.pathOrientation == PathOrientation::Planar2D) {
        // A tangent along z has no heading in the xy plane, so the rotation is left as it was.
        if (std::abs(direction.x) < 1e-6f && std::abs(direction.y) < 1e-6f)
            return;
        // Turns +x onto the path: a direction of (0, 1) gives 90 degrees.
        q = glm::angleAxis(std::atan2(direction.y, direction.x), glm::vec3(0, 0, 1));
    } else {
        q = LookRotation(direction);
    }
    if (local)
        tr.SetLocalRotation(q);
    else
        tr.SetRotation(q);
}

bool TweenSystem::StepChildren(uint32_t slot, uint32_t generation, double time) {
    // Children are stepped in the order they were added, not by start time. The list is looked up
    // afresh each round because a callback can make it reallocate. Returns false once the sequence
    // itself has been killed, and the caller must then stop.
    for (size_t i = 0; i < At(slot).children.size(); ++i) {
        SequenceChild entry = At(slot).children[i];  // a callback may add to the list
        const TweenData& child = At(entry.slot);
        if (child.killed || child.finished || time + kTimeEpsilon < entry.start)
            continue;
        // Clamping puts a child exactly on its end when the frame has gone past it: at time 1.7, a
        // child with start 1 and span 0.5 gets 0.5.
        StepTo(entry.slot, std::clamp(time - entry.start, 0.0, entry.span));
        if (!Alive(slot, generation))
            return false;
    }
    return true;
}

void TweenSystem::ResetChildren(TweenData& sequence) {
    for (const SequenceChild& entry : sequence.children) {
        TweenData& child = At(entry.slot);
        // started stays set, so Startup does not run again; a second run would add the start value
        // to a relative end once more.
        child.finished = false;
        child.elapsed = 0.0;
        if (child.kind == TweenKind::Sequence)
            ResetChildren(child);
    }
}

void TweenSystem::Finish(uint32_t slot) {
    TweenData& t = At(slot);
    if (t.parent != TweenData::kNoParent) {
        // A child is only flagged, since the sequence's next cycle may need it again.
        t.finished = true;
    } else {
        // Inactive from here on (IsActive and IsTweening say no inside the complete callback); the
        // callbacks stay in place until the slot is recycled after the pass.
        MarkKilled(slot);
    }
    if (t.onComplete)
        t.onComplete();
}

void TweenSystem::MarkKilled(uint32_t slot) {
    TweenData& t = At(slot);
    // Stops here for a tween already marked, so its children are not walked again.
    if (t.killed)
        return;
    t.killed = true;
    t.stepping = false;
    needsCompaction_ = true;
    for (const SequenceChild& entry : t.children)
        MarkKilled(entry.slot);
}

void TweenSystem::Release(uint32_t slot) {
    TweenData& t = At(slot);
    // Taken out first, because the assignment below replaces the whole TweenData, and the
    // generation with it, so old handles stop matching.
    std::vector<SequenceChild> children = std::move(t.children);
    for (const SequenceChild& entry : children)
        Release(entry.slot);
    children.clear();
    t = TweenData{};
    t.children = std::move(children);  // keep the capacity for the next sequence in this slot
    free_.push_back(slot);
}

void TweenSystem::Compact() {
    if (!needsCompaction_)
        return;
    needsCompaction_ = false;
    size_t kept = 0;
    for (uint32_t slot : active_) {
        TweenData& t = At(slot);
        if (t.parent != TweenData::kNoParent)
            continue;  // now driven by its sequence, released with it
        if (t.killed) {
            Release(slot);
            continue;
        }
        // Closes the gaps in place and keeps the order; kept cannot run ahead of the slot being
        // read.
        active_[kept++] = slot;
    }
    active_.resize(kept);
}

}  // namespace dw
