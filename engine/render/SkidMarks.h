#pragma once

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace dw {

/// Tyre marks on the ground: strips laid point by point along tracks (one per wheel), kept in a
/// ring of at most `capacity` pieces, so the oldest marks make way for new ones. The renderer
/// draws them just above the ground. The first enabled one is the scene's main one.
class SkidMarks : public Behaviour {
public:
    /// One piece of a strip: the four corners and how dark it is (0..1).
    struct Piece {
        glm::vec3 corners[4];
        float strength = 1.0f;
    };

    /// Most pieces kept (content; read when first enabled).
    int capacity = 1500;
    /// Width of a mark, metres.
    float width = 0.22f;
    /// Colour of a full-strength mark; its alpha is the darkest it gets.
    Color color{0.04f, 0.04f, 0.04f, 0.65f};
    /// Shortest piece, metres: closer points wait until the wheel has moved this far.
    float minimumStep = 0.15f;

    /// Continues track `track` to `point` on a surface facing `normal`, `strength` 0..1 dark; a
    /// track that was ended (or is new) starts a fresh strip there.
    void AddPoint(int track, const glm::vec3& point, const glm::vec3& normal, float strength);
    /// Lifts track `track`: its next point starts a new strip.
    void EndTrack(int track) { tracks_.erase(track); }
    /// The pieces laid so far, oldest first once the ring has wrapped.
    std::vector<Piece> pieces() const;
    /// Number of pieces kept.
    size_t pieceCount() const { return ring_.size(); }

    /// The first enabled one on an active object, or null.
    static SkidMarks* main() { return active_.empty() ? nullptr : active_.front(); }
    /// Every enabled one on an active object.
    static const std::vector<SkidMarks*>& Active() { return active_; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("capacity", capacity);
        v("width", width);
        v("color", color);
        v("minimumStep", minimumStep);
    }

private:
    struct TrackEnd {
        glm::vec3 point, left, right;
    };
    std::vector<Piece> ring_;
    size_t next_ = 0;
    std::unordered_map<int, TrackEnd> tracks_;
    static inline std::vector<SkidMarks*> active_;
};

}  // namespace dw
