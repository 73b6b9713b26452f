#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/DeferredRef.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace dw::test {

/// The members content can name for a probe's mood.
enum class ProbeMood { Calm, Angry };

/// A nested record of the probe.
struct ProbeSlot {
    std::string label;
    Ref<GameObject> target;
    std::vector<float> weights;
    template <class V>
    void Reflect(V& v) {
        v("label", label);
        v("target", target);
        v("weights", weights);
    }
};

/// A data asset the probe can refer to.
class ProbeSettings : public DataAsset {
public:
    int cash = 0;
    float volume = 1;
    template <class V>
    void Reflect(V& v) {
        v("cash", cash);
        v("volume", volume);
    }
};

/// A component with a field of every kind content can set: the content tests read each kind, and
/// fuzzed content reaches every field reader of the loader.
class ContentProbe : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    unsigned char small = 0;
    float speed = 0;
    double precise = 0;
    std::string title;
    ProbeMood mood = ProbeMood::Calm;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 corners{0};
    glm::ivec2 cells{0};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    LayerMask mask;
    Ref<GameObject> other;
    Ref<ContentProbe> peer;
    Ref<Transform> place;
    Ref<ProbeSettings> settings;
    DeferredRef<ContentProbe> later;
    std::vector<int> numbers;
    std::vector<ProbeSlot> slots;
    ProbeSlot main;
    AnimationCurve curve;
    /// Not serialized: a copy starts from the default.
    int runtimeOnly = 7;
    template <class V>
    void Reflect(V& v) {
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("small", small);
        v("speed", speed);
        v("precise", precise);
        v("title", title);
        v("mood", mood);
        v("size", size);
        v("offset", offset);
        v("corners", corners);
        v("cells", cells);
        v("turn", turn);
        v("tint", tint);
        v("mask", mask);
        v("other", other);
        v("peer", peer);
        v("place", place);
        v("settings", settings);
        v("later", later);
        v("numbers", numbers);
        v("slots", slots);
        v("main", main);
        v("curve", curve);
    }
    // Curves are read by the probe each frame, as a game component would.
    void Update() override { (void)curve.Evaluate(speed); }
};

}  // namespace dw::test

DW_ENUM_NAMES(dw::test::ProbeMood, {dw::test::ProbeMood::Calm, "Calm"},
              {dw::test::ProbeMood::Angry, "Angry"});
