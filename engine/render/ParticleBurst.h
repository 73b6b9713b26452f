#pragma once

#include "engine/core/Color.h"

namespace dw {

/// How one burst of particles looks and moves: how many, how fast and how widely they fly, how
/// long they live, how they grow and fade, and how gravity and air pull on them.
struct ParticleBurst {
    /// Particles per burst at scale 1.
    int count = 12;
    /// Launch speed, metres per second (each particle gets 50 % to 100 % of it).
    float speed = 6.0f;
    /// 0 flies straight along the burst's direction, 1 scatters over the whole hemisphere round it.
    float spread = 0.6f;
    /// Seconds a particle lives (each gets 60 % to 100 % of it).
    float lifetime = 0.5f;
    /// Size at birth and at death, metres.
    float startSize = 0.08f;
    /// Size at death, metres.
    float endSize = 0.02f;
    /// Colour at birth.
    Color startColor{1.0f, 0.85f, 0.4f, 1.0f};
    /// Colour at death (its alpha fades the particle out).
    Color endColor{1.0f, 0.3f, 0.05f, 0.0f};
    /// Share of gravity that pulls the particle (negative rises, as smoke does).
    float gravity = 1.0f;
    /// Speed lost per second to the air, as a share of the speed.
    float drag = 0.5f;

    template <class V>
    void Reflect(V& v) {
        v("count", count);
        v("speed", speed);
        v("spread", spread);
        v("lifetime", lifetime);
        v("startSize", startSize);
        v("endSize", endSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("gravity", gravity);
        v("drag", drag);
    }
};

}  // namespace dw
