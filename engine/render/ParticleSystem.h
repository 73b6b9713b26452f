#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleBurst.h"

namespace dw {

/// A pool of short-lived camera-facing particles (sparks, debris, smoke) in world space. Its
/// memory is reserved once for `capacity` particles and never grows; at most `frameBudget`
/// particles start in one frame, the rest of a burst is dropped. The renderer draws every
/// system's particles together in one batch. The first enabled system is the scene's main one.
class ParticleSystem : public Behaviour {
public:
    /// One live particle.
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        Color startColor, endColor;
        float age = 0, lifetime = 1, startSize = 0.1f, endSize = 0.1f, gravity = 1, drag = 0;
        /// The colour now, from birth to death.
        Color color() const { return Color::Lerp(startColor, endColor, age / lifetime); }
        /// The size now, metres.
        float size() const { return startSize + (endSize - startSize) * (age / lifetime); }
    };

    /// Most particles alive at once (content; read when the system is first enabled).
    int capacity = 600;
    /// Most particles started in one frame (content).
    int frameBudget = 200;

    /// Starts `burst.count × scale` particles at `position` flying round `direction` (any length;
    /// zero scatters them all round); returns how many started within the pool and frame budget.
    int Emit(const ParticleBurst& burst, const glm::vec3& position, const glm::vec3& direction,
             float scale = 1.0f);
    /// The live particles.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Removes every particle.
    void Clear() { particles_.clear(); }

    /// The first enabled system on an active object, or null.
    static ParticleSystem* main() { return active_.empty() ? nullptr : active_.front(); }
    /// Every enabled system on an active object.
    static const std::vector<ParticleSystem*>& Active() { return active_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v("capacity", capacity);
        v("frameBudget", frameBudget);
    }

private:
    std::vector<Particle> particles_;
    int startedThisFrame_ = 0;
    std::mt19937 random_{20240611u};
    static inline std::vector<ParticleSystem*> active_;
};

}  // namespace dw
