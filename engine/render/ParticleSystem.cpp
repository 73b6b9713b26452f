/*
 * Keeps short-lived particles in one vector whose reserved capacity is the pool limit. OnEnable
 * reserves that memory, Emit adds particles within the limit, and Update ages, moves and removes
 * them. Emit and Update share a counter of starts: Emit raises it and Update sets it back to zero,
 * so the budget covers the time between two updates.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace dw {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnEnable() {
    if (particles_.capacity() < static_cast<size_t>(std::max(capacity, 0)))
        particles_.reserve(static_cast<size_t>(std::max(capacity, 0)));
    active_.push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(active_, this);
}

int ParticleSystem::Emit(const ParticleBurst& burst, const glm::vec3& position, const glm::vec3& direction,
                         float scale) {
    const int wanted = static_cast<int>(std::lround(std::max(burst.count * scale, 0.0f)));
    // Staying within the reserved capacity means push_back does not reallocate. With capacity 600,
    // 550 alive and 180 of 200 started, room is min(50, 20) = 20.
    const int room = std::min(static_cast<int>(particles_.capacity() - particles_.size()),
                              frameBudget - startedThisFrame_);
    const int count = std::clamp(wanted, 0, std::max(room, 0));
    const float length = glm::length(direction);
    const glm::vec3 axis = length > 1e-6f ? direction / length : glm::vec3(0, 1, 0);
    const float spread = length > 1e-6f ? std::clamp(burst.spread, 0.0f, 1.0f) : 1.0f;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), share(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        glm::vec3 scatter(unit(random_), unit(random_), unit(random_));
        glm::vec3 heading = glm::normalize(axis + scatter * (spread * 1.5f) + glm::vec3(0, 1e-4f, 0));
        // Without a direction the scatter itself becomes the heading, and a near-zero scatter
        // falls back to straight up.
        if (length <= 1e-6f)
            heading = glm::length(scatter) > 1e-4f ? glm::normalize(scatter) : axis;
        Particle p;
        p.position = position;
        p.velocity = heading * burst.speed * (0.5f + 0.5f * share(random_));
        p.startColor = burst.startColor;
        p.endColor = burst.endColor;
        // The floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(burst.lifetime * (0.6f + 0.4f * share(random_)), 1e-3f);
        p.startSize = burst.startSize;
        p.endSize = burst.endSize;
        p.gravity = burst.gravity;
        p.drag = burst.drag;
        particles_.push_back(p);
    }
    startedThisFrame_ += count;
    return count;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();  // order does not matter, so the dead one is swapped out
            particles_.pop_back();
            // The index stays put, so the particle moved into this slot is updated too.
            continue;
        }
        p.velocity.y -= kGravity * p.gravity * dt;
        // Clamped at zero so that strong drag in a long frame stops a particle instead of
        // reversing it.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        ++i;
    }
    startedThisFrame_ = 0;
}

}  // namespace dw
