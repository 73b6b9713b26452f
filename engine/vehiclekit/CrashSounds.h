#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace dw {

class AudioSource;
class CarController;
class Collision;
class CrashEffects;
class DamageModule;
class Transform;

/// What a crash sounds like, from the signals of the CrashEffects on the same vehicle: a knock or
/// a crunch for each hit, chosen and scaled by its strength; a scrape while the body rubs along
/// something fixed; tyre squeal while the tyres leave marks; breaking glass on the first heavy hit
/// near each glass part; a clatter when a panel or a wheel comes off. One-shots share a cap on
/// voices and each kind keeps a minimum interval, so a pile-up cannot flood the mixer. Everything
/// follows the kit's sound level, also while it plays, and falls quiet while game time stands still.
class CrashSounds : public Behaviour {
public:
    /// The one-shot kinds.
    enum class Kind { Knock, Crunch, Glass, Clatter };
    /// A one-shot to play and its volume, 0 to 1.
    struct Shot {
        Kind kind;
        float volume;
    };

    /// A light hit (content).
    Ref<AudioClip> knockClip;
    /// A heavy hit (content).
    Ref<AudioClip> crunchClip;
    /// Looped while the body rubs along something fixed (content).
    Ref<AudioClip> scrapeClip;
    /// Looped while the tyres slide (content).
    Ref<AudioClip> squealClip;
    /// Glass breaking (content).
    Ref<AudioClip> glassClip;
    /// A part coming off (content).
    Ref<AudioClip> clatterClip;
    /// The parts whose glass breaks: the cabin, the lamps (content).
    std::vector<Ref<Transform>> glassParts;

    /// Hits from this derived impulse (|impulse| / 10000) on knock.
    float knockImpulse = 0.05f;
    /// From this derived impulse on, a hit crunches and breaks the glass near it.
    float crunchImpulse = 0.8f;
    /// The derived impulse heard at full volume.
    float fullImpulse = 2.0f;
    /// Volume of the lightest knock.
    float quietestHit = 0.25f;
    /// A contact point this near a glass part breaks it, metres.
    float glassReach = 1.0f;
    /// The body scrapes from this speed over ground, metres per second.
    float scrapeSpeed = 2.0f;
    /// At this speed the scrape is at its loudest, metres per second.
    float loudScrapeSpeed = 12.0f;
    /// Loudest scrape.
    float scrapeVolume = 0.6f;
    /// Loudest squeal.
    float squealVolume = 0.45f;
    /// Volume of breaking glass and of a clatter.
    float partVolume = 0.8f;
    /// Seconds (real time) one kind of one-shot waits after it started before it starts again.
    float minInterval = 0.08f;
    /// One-shots this vehicle plays at once, at most.
    int maxVoices = 4;

    /// The one-shot for a hit of derived `impulse`: none below knockImpulse, a knock below
    /// crunchImpulse, a crunch above, louder with the impulse up to fullImpulse.
    std::optional<Shot> HitShot(float impulse) const;
    /// Plays `shot` unless its kind played less than minInterval ago or maxVoices are busy; true
    /// when it started.
    bool Play(const Shot& shot);
    /// Number of one-shots playing now.
    int PlayingShots() const;
    /// Volume of the scrape loop now (0 when quiet), before the kit's sound level.
    float scrapeLevel() const { return scrapeLevel_; }
    /// Volume of the squeal loop now (0 when quiet), before the kit's sound level.
    float squealLevel() const { return squealLevel_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("knockClip", knockClip);
        v("crunchClip", crunchClip);
        v("scrapeClip", scrapeClip);
        v("squealClip", squealClip);
        v("glassClip", glassClip);
        v("clatterClip", clatterClip);
        v("glassParts", glassParts);
        v("knockImpulse", knockImpulse);
        v("crunchImpulse", crunchImpulse);
        v("fullImpulse", fullImpulse);
        v("quietestHit", quietestHit);
        v("glassReach", glassReach);
        v("scrapeSpeed", scrapeSpeed);
        v("loudScrapeSpeed", loudScrapeSpeed);
        v("scrapeVolume", scrapeVolume);
        v("squealVolume", squealVolume);
        v("partVolume", partVolume);
        v("minInterval", minInterval);
        v("maxVoices", maxVoices);
    }

private:
    void OnHit(const Collision& collision, float impulse);
    void BreakGlassNear(const Collision& collision);
    void ListenForDetachedParts();
    static void Loop(AudioSource* source, AudioClip* clip, float level);
    AudioClip* ClipOf(Kind kind) const;

    Ref<AudioSource> shots_;
    Ref<AudioSource> scrape_;
    Ref<AudioSource> squeal_;
    Ref<CrashEffects> effects_;
    CachedComponent<DamageModule> damage_;
    CachedComponent<CarController> controller_;
    SubscriptionId hitSubscription_ = 0;
    std::array<double, 4> lastStart_{-1e9, -1e9, -1e9, -1e9};
    std::vector<bool> glassBroken_;
    std::vector<bool> panelOff_;
    size_t wheelsOff_ = 0;
    float scrapeLevel_ = 0.0f;
    float squealLevel_ = 0.0f;
};

}  // namespace dw
