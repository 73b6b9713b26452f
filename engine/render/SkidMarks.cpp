/*
 * Turns points reported per track into flat four-cornered pieces and keeps the newest ones in a
 * ring. AddPoint joins each new piece to the edge stored in tracks_ by the one before, so a strip
 * has no gaps at bends, while pieces() unrolls the ring.
 */
#include "engine/render/SkidMarks.h"

#include <algorithm>

namespace dw {

namespace {
constexpr float kLift = 0.02f;  // above the surface, so the mark does not flicker into it
}

void SkidMarks::OnEnable() {
    ring_.reserve(static_cast<size_t>(std::max(capacity, 1)));
    active_.push_back(this);
}

void SkidMarks::OnDisable() {
    std::erase(active_, this);
}

void SkidMarks::AddPoint(int track, const glm::vec3& point, const glm::vec3& normal, float strength) {
    const glm::vec3 up = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    const glm::vec3 lifted = point + up * kLift;
    auto found = tracks_.find(track);
    // One point has no direction yet, so it is only stored; three equal vectors mark the track as
    // fresh.
    if (found == tracks_.end()) {
        tracks_[track] = {lifted, lifted, lifted};
        return;
    }
    TrackEnd& end = found->second;
    const glm::vec3 along = lifted - end.point;
    // The end stays put, so short moves add up until they reach the minimum.
    if (glm::length(along) < minimumStep)
        return;
    // For up (0, 1, 0) and travel along +z, side points along +x, 0.11 long at width 0.22. Travel
    // parallel to up gives no cross product, hence the fallback.
    glm::vec3 side = glm::cross(up, along);
    side = glm::length(side) > 1e-6f ? glm::normalize(side) * (width * 0.5f) : glm::vec3(width * 0.5f, 0, 0);
    const bool fresh = end.left == end.point && end.right == end.point;
    const glm::vec3 startLeft = fresh ? end.point - side : end.left;
    const glm::vec3 startRight = fresh ? end.point + side : end.right;
    Piece piece{{startLeft, startRight, lifted + side, lifted - side}, std::clamp(strength, 0.0f, 1.0f)};
    const size_t most = static_cast<size_t>(std::max(capacity, 1));
    if (ring_.size() < most) {
        ring_.push_back(piece);
    } else {
        // Once the ring is full, next_ is the oldest piece.
        ring_[next_] = piece;
        next_ = (next_ + 1) % most;
    }
    end = {lifted, lifted - side, lifted + side};
}

std::vector<SkidMarks::Piece> SkidMarks::pieces() const {
    // With four pieces and next_ at 1, the order is 1, 2, 3, 0.
    std::vector<Piece> ordered(ring_.begin() + static_cast<std::ptrdiff_t>(next_), ring_.end());
    ordered.insert(ordered.end(), ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(next_));
    return ordered;
}

}  // namespace dw
