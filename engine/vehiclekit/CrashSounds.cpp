/*
 * Plays a vehicle's crash one-shots and keeps a scrape loop and a squeal loop in step with its
 * motion. Hits arrive through the CrashEffects event, subscribed in OnEnable and dropped in
 * OnDisable, while Update polls for lost parts and eases the loops toward levels read from
 * CrashEffects. One-shots go through Play, which may refuse them. Loudness is worked out as a
 * share from 0 to 1, and the KitSettings sound level is applied on the audio sources.
 */
#include "engine/vehiclekit/CrashSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/CrashEffects.h"
#include "engine/vehiclekit/DamageModule.h"
#include "engine/vehiclekit/KitSettings.h"
#include "engine/vehiclekit/WheelCollider.h"

namespace dw {

namespace {

/// Seconds a loop takes to rise to most of a louder level, and to fall from it.
constexpr float kLoopRise = 0.05f;
constexpr float kLoopFall = 0.15f;
/// A loop fainter than this stops.
constexpr float kLoopQuiet = 0.01f;

// Not-a-number would pass through a clamp, so anything not finite becomes silence.
float Share(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

AudioSource* OwnSource(GameObject& go, bool loop) {
    auto* source = go.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(loop);
    return source;
}

float Ease(float level, float target) {
    const float seconds = target > level ? kLoopRise : kLoopFall;
    // Exponential easing gives the same curve at any frame rate: a rising level covers about 63%
    // of its gap in 0.05 s. Unscaled time keeps slow motion from stretching the fade.
    return level + (target - level) * (1.0f - std::exp(-Time::unscaledDeltaTime() / seconds));
}

}  // namespace

std::optional<CrashSounds::Shot> CrashSounds::HitShot(float impulse) const {
    if (!std::isfinite(impulse) || impulse < knockImpulse)
        return std::nullopt;
    const float span = fullImpulse - knockImpulse;
    // If fullImpulse is not above knockImpulse there is no range to divide by, and every hit that
    // counts is at full loudness.
    const float loudness = span > 0.0f ? Share((impulse - knockImpulse) / span) : 1.0f;
    const float quietest = Share(quietestHit);
    // For example, with knockImpulse 0.2, fullImpulse 2.2 and quietestHit 0.4, an impulse of 1.2
    // is halfway and gives 0.4 + 0.6 × 0.5 = 0.7.
    return Shot{impulse >= crunchImpulse ? Kind::Crunch : Kind::Knock,
                quietest + (1.0f - quietest) * loudness};
}

AudioClip* CrashSounds::ClipOf(Kind kind) const {
    switch (kind) {
        case Kind::Knock:
            return knockClip.Get();
        case Kind::Crunch:
            return crunchClip.Get();
        case Kind::Glass:
            return glassClip.Get();
        case Kind::Clatter:
            return clatterClip.Get();
    }
    return nullptr;
}

bool CrashSounds::Play(const Shot& shot) {
    AudioSource* source = shots_.Get();
    AudioClip* clip = ClipOf(shot.kind);
    // Each kind has its own start time, so a knock does not hold back the glass of the same hit.
    double& last = lastStart_[static_cast<size_t>(shot.kind)];
    const double now = Time::unscaledTime();
    // A refused shot is dropped, not queued, and leaves `last` alone, so the interval runs from
    // the last shot that was started. The voice limit is shared by all kinds.
    if (!source || !clip || now - last < minInterval || PlayingShots() >= maxVoices)
        return false;
    source->SetVolume(KitSettings::Instance().SoundLevel());
    source->PlayOneShot(clip, Share(shot.volume));
    last = now;
    return true;
}

int CrashSounds::PlayingShots() const {
    const AudioSource* source = shots_.Get();
    return source ? source->PlayingOneShots() : 0;
}

void CrashSounds::Awake() {
    // Sources of its own: the loops' volumes and pitches never touch the one-shots.
    shots_ = Ref<AudioSource>(OwnSource(*gameObject(), false));
    scrape_ = Ref<AudioSource>(OwnSource(*gameObject(), true));
    squeal_ = Ref<AudioSource>(OwnSource(*gameObject(), true));
}

void CrashSounds::OnEnable() {
    effects_ = Ref<CrashEffects>(GetComponent<CrashEffects>());
    if (CrashEffects* effects = effects_.Get()) {
        // The handler captures `this`, so it must be unsubscribed in OnDisable before this
        // component goes away.
        hitSubscription_ = effects->OnHit().Subscribe(
            [this](const Collision& collision, float impulse) { OnHit(collision, impulse); });
    }
}

void CrashSounds::OnDisable() {
    if (CrashEffects* effects = effects_.Get())
        effects->OnHit().Unsubscribe(hitSubscription_);
    hitSubscription_ = 0;
    for (const Ref<AudioSource>& source : {shots_, scrape_, squeal_}) {
        if (AudioSource* live = source.Get())
            live->Stop();
    }
    // After being enabled again the loops rise from silence instead of resuming at an old level.
    scrapeLevel_ = squealLevel_ = 0.0f;
}

void CrashSounds::OnHit(const Collision& collision, float impulse) {
    if (std::optional<Shot> shot = HitShot(impulse))
        Play(*shot);
    if (impulse >= crunchImpulse)
        BreakGlassNear(collision);
}

void CrashSounds::BreakGlassNear(const Collision& collision) {
    // Resizing keeps the flags already set, so a pane broken by an earlier hit does not sound
    // again.
    glassBroken_.resize(glassParts.size(), false);
    bool broke = false;
    for (size_t i = 0; i < glassParts.size(); ++i) {
        const Transform* part = glassParts[i].Get();
        if (!part || glassBroken_[i])
            continue;
        for (const ContactPoint& contact : collision.contacts()) {
            // The reach is measured to the part's origin, not to its nearest surface.
            if (glm::distance(contact.point, part->position()) < glassReach) {
                glassBroken_[i] = broke = true;
                break;
            }
        }
    }
    // Glass that breaks in one hit is one sound, however many panes went.
    if (broke)
        Play({Kind::Glass, partVolume});
}

void CrashSounds::ListenForDetachedParts() {
    const DamageModule* damage = damage_.Get(*this);
    if (!damage)
        return;
    const std::vector<Ref<Component>>& panels = damage->panels();
    // When the number of panels differs from the last look, this pass only records their state, so
    // parts already missing make no clatter.
    const bool firstLook = panelOff_.size() != panels.size();
    panelOff_.resize(panels.size(), false);
    bool cameOff = false;
    for (size_t i = 0; i < panels.size(); ++i) {
        const Component* panel = panels[i].Get();
        // A panel is off when it no longer exists or hangs under another root than this vehicle.
        const bool off = !panel || panel->transform()->root() != transform()->root();
        cameOff = cameOff || (off && !panelOff_[i] && !firstLook);
        panelOff_[i] = off;
    }
    // A wheel that comes off is switched off where it was (a loose copy rolls away).
    size_t wheelsOff = 0;
    if (const auto* controller = controller_.Get(*this)) {
        for (const WheelCollider* wheel : controller->wheels())
            wheelsOff += wheel && !wheel->gameObject()->activeSelf();
    }
    // Only a rise in the count is a loss, so a wheel switched back on is silent; all losses found
    // in one pass share one clatter.
    cameOff = cameOff || wheelsOff > wheelsOff_;
    wheelsOff_ = wheelsOff;
    if (cameOff)
        Play({Kind::Clatter, partVolume});
}

void CrashSounds::Loop(AudioSource* source, AudioClip* clip, float level) {
    if (!source || !clip)
        return;
    if (level < kLoopQuiet) {
        source->Stop();
        return;
    }
    // The clip is started only when the loop is silent; doing it every frame would keep restarting
    // it.
    if (!source->IsPlaying()) {
        source->SetClip(clip);
        source->Play();
    }
    source->SetVolume(level * KitSettings::Instance().SoundLevel());
}

void CrashSounds::Update() {
    ListenForDetachedParts();
    const CrashEffects* effects = effects_.Get();
    const bool running = effects && Time::timeScale() > 0.0f;
    float scrape = 0.0f, squeal = 0.0f;
    if (running) {
        const float speed = effects->scrapeSpeed();
        if (speed >= scrapeSpeed) {
            const float span = loudScrapeSpeed - scrapeSpeed;
            // Scraping enters at 30% of its volume at the threshold speed and reaches 65% halfway
            // to loudScrapeSpeed.
            scrape = Share(scrapeVolume) *
                     (0.3f + 0.7f * (span > 0.0f ? Share((speed - scrapeSpeed) / span) : 1.0f));
        }
        squeal = Share(squealVolume) * Share(effects->skidStrength());
    }
    // A pause sets the level to zero without easing, which makes Loop stop the source in this same
    // frame; slow motion keeps it running.
    scrapeLevel_ = running ? Ease(scrapeLevel_, scrape) : 0.0f;
    squealLevel_ = running ? Ease(squealLevel_, squeal) : 0.0f;
    Loop(scrape_.Get(), scrapeClip.Get(), scrapeLevel_);
    Loop(squeal_.Get(), squealClip.Get(), squealLevel_);
    // The one-shots already playing follow the sound setting too.
    if (AudioSource* shots = shots_.Get())
        shots->SetVolume(KitSettings::Instance().SoundLevel());
}

}  // namespace dw
