#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenHandle.h"

namespace dw {

class Engine;

/// The engine module that owns every tween, delayed call and sequence and advances them once a
/// frame, after Update and routines, in scaled game time. A tween counts time from the frame it is
/// started in, so its first step comes on the next frame. Within a frame, tweens step in the order
/// they were started; each step applies the value, then calls the update callback, then (on the
/// last step) the complete callback. Storage is a pool of fixed-size chunks with a free list:
/// finished tweens are recycled at the end of the frame's tween pass, and a steady flow of tweens
/// allocates nothing once the pool has grown to the largest number alive at once.
class TweenSystem : public EngineModule {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    /// The tween system of the running engine, or null.
    static TweenSystem* Current();

    void BeginFrame() override;
    /// The frame's tween pass: RunPass at the frame's game time.
    void AfterUpdate() override;
    /// Steps every playing tween up to game time `gameTime` (seconds), then recycles finished ones.
    /// The frame calls it through AfterUpdate; benchmarks and tools may drive it directly.
    void RunPass(double gameTime);

    /// Takes a fresh pooled tween of `kind`; the caller fills in what it animates.
    TweenHandle Create(TweenKind kind, float duration, Object* subject);
    /// The data of an active tween, or null for an inactive or foreign handle.
    TweenData* Resolve(const TweenHandle& handle);
    const TweenData* Resolve(const TweenHandle& handle) const;

    /// Handle operations (see TweenHandle).
    void Pause(const TweenHandle& handle);
    void Play(const TweenHandle& handle);
    void Kill(const TweenHandle& handle);
    void Complete(const TweenHandle& handle);
    bool IsPlaying(const TweenHandle& handle) const;

    /// Puts `child` on the timeline of `sequence` at `start` seconds, or after everything (`start` < 0),
    /// or with the last appended tween (`join`). Returns false (logged) for a tween that cannot go there.
    bool AddToSequence(const TweenHandle& sequence, const TweenHandle& child, double start, bool join);
    /// Lengthens a sequence by `seconds` of nothing.
    void AppendInterval(const TweenHandle& sequence, double seconds);

    /// True when an active tween targets `target` (or one of its components, for a game object).
    bool IsTweening(const Object& target, bool onlyPlaying) const;
    /// Kills every tween that targets `target` (or one of its components); returns how many.
    int KillAll(const Object& target);

    /// Tweens alive now (sequence members included).
    size_t ActiveCount() const;
    /// Pool slots in existence: the most tweens alive at once, rounded up to the chunk size.
    size_t Capacity() const { return chunks_.size() * kChunkSize; }

private:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    using Chunk = std::array<TweenData, kChunkSize>;

    TweenData& At(uint32_t slot) { return (*chunks_[slot >> kChunkBits])[slot & (kChunkSize - 1)]; }
    const TweenData& At(uint32_t slot) const {
        return (*chunks_[slot >> kChunkBits])[slot & (kChunkSize - 1)];
    }
    bool Alive(uint32_t slot, uint32_t generation) const;
    static void SetDuration(TweenData& tween, double seconds);
    bool Matches(const TweenData& tween, const Object& target) const;
    bool RootPlaying(const TweenData& tween) const;

    void StepTo(uint32_t slot, double elapsed);
    void Startup(TweenData& tween);
    void Apply(TweenData& tween, Object* subject, int loop, float eased, bool backward);
    void ApplyPath(TweenData& tween, Transform& transform, float progress, bool backward);
    bool StepChildren(uint32_t slot, uint32_t generation, double time);
    void ResetChildren(TweenData& sequence);
    void Finish(uint32_t slot);
    void MarkKilled(uint32_t slot);
    void Release(uint32_t slot);
    void Compact();

    std::vector<std::unique_ptr<Chunk>> chunks_;  // chunks never move, so tween data stays put
    uint32_t used_ = 0;                           // slots handed out at least once
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level tweens in start order (killed ones until compaction)
    double now_ = 0.0;              // game time of the current frame
    bool needsCompaction_ = false;  // a tween was killed or joined a sequence since the last pass
};

}  // namespace dw
