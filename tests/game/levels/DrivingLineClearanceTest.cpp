#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehiclekit/CarController.h"
#include "engine/vehiclekit/DrivingLine.h"
#include "game/levels/LevelPatchComponent.h"
#include "tests/support/EngineFixture.h"

namespace Velmora::Dentwork::Levels::Core {
namespace {

using Json = nlohmann::json;

// A collider as an oriented box in world space: its centre and three half-extent axes.
struct Box {
    std::string name;
    glm::vec3 centre{0.0f};
    std::array<glm::vec3, 3> axes{};
    // The point of the box nearest to p.
    glm::vec3 Closest(const glm::vec3& p) const {
        glm::vec3 q = centre;
        for (const glm::vec3& a : axes) {
            const float len2 = glm::dot(a, a);
            if (len2 > 0.0f)
                q += a * std::clamp(glm::dot(p - centre, a) / len2, -1.0f, 1.0f);
        }
        return q;
    }
    // The height at which a ray straight down at (x, z) first meets the box, if it does.
    std::optional<float> TopAt(float x, float z) const {
        float lo = std::numeric_limits<float>::lowest(), hi = std::numeric_limits<float>::max();
        for (const glm::vec3& a : axes) {
            // The point's coordinate along this axis, in half extents: base + slope * y.
            const float len2 = glm::dot(a, a);
            const float base = glm::dot(glm::vec3(x, 0.0f, z) - centre, a) / len2, slope = a.y / len2;
            // A centimetre of slack at the faces, so that a point on a slab's edge is on it.
            const float slack = 1.0f + 0.01f / std::sqrt(len2);
            if (std::abs(slope) < 1e-7f) {
                if (std::abs(base) > slack)
                    return std::nullopt;
                continue;
            }
            float y0 = (-slack - base) / slope, y1 = (slack - base) / slope;
            if (y0 > y1)
                std::swap(y0, y1);
            lo = std::max(lo, y0);
            hi = std::min(hi, y1);
        }
        if (lo > hi)
            return std::nullopt;
        return hi;
    }
    // Whether its top is level enough to drive on.
    bool Flat() const {
        return std::any_of(axes.begin(), axes.end(),
                           [](const glm::vec3& a) { return std::abs(glm::normalize(a).y) > 0.9f; });
    }
    float Low() const { return centre.y - std::abs(axes[0].y) - std::abs(axes[1].y) - std::abs(axes[2].y); }
    float High() const { return centre.y + std::abs(axes[0].y) + std::abs(axes[1].y) + std::abs(axes[2].y); }
};

Box Bounds(const dw::Collider& collider) {
    const dw::Transform* t = collider.transform();
    glm::vec3 half(0.0f);
    if (auto* b = dynamic_cast<const dw::BoxCollider*>(&collider)) {
        half = b->size() * 0.5f;
    } else if (auto* s = dynamic_cast<const dw::SphereCollider*>(&collider)) {
        half = glm::vec3(s->radius());
    } else if (auto* c = dynamic_cast<const dw::CapsuleCollider*>(&collider)) {
        half = glm::vec3(std::max(c->radius(), c->height() * 0.5f));
    }
    Box box;
    box.name = collider.gameObject()->name();
    box.centre = t->TransformPoint(collider.center());
    for (int i = 0; i < 3; ++i) {
        glm::vec3 offset(0.0f);
        offset[i] = half[i];
        box.axes[static_cast<size_t>(i)] = t->TransformPoint(collider.center() + offset) - box.centre;
    }
    return box;
}

glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

// The road beneath the line: the fixed level boxes a car drives on.
struct Road {
    std::vector<Box> slabs;
    // The highest road top under (x, z), if any.
    std::optional<float> TopAt(glm::vec2 p) const {
        std::optional<float> top;
        for (const Box& slab : slabs) {
            if (auto y = slab.TopAt(p.x, p.y); y && (!top || *y > *top))
                top = y;
        }
        return top;
    }
    // Whether there is road at (x, z) at height y.
    bool At(glm::vec2 p, float y) const {
        return std::any_of(slabs.begin(), slabs.end(), [&](const Box& slab) {
            auto top = slab.TopAt(p.x, p.y);
            return top && std::abs(*top - y) < 0.12f;
        });
    }
};

class DrivingLineClearanceTest : public dw::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->scenes().SetActiveScene(engine->scenes().CreateScene("Main"));
    }
    // Every `component`'s `field` list in the main scene, wherever the component sits.
    static std::vector<Json> CatalogueAssets(const std::string& component, const std::string& field,
                                             const std::string& entryKey) {
        std::ifstream in(std::string(DW_SOURCE_DIR) + "/content/Scenes/01_MainMenu.json");
        std::vector<Json> assets;
        std::vector<Json> open = Json::parse(in)["objects"];
        while (!open.empty()) {
            Json object = open.back();
            open.pop_back();
            for (const Json& c : object.value("components", Json::array())) {
                if (c.value("type", "") == component) {
                    for (const Json& entry : c["fields"][field])
                        assets.push_back(entry[entryKey]["asset"]);
                }
            }
            for (const Json& child : object.value("children", Json::array()))
                open.push_back(child);
        }
        return assets;
    }
};

// Every level's line, from the start point to the finish line, keeps a lane of 1.5 times the
// widest car of the catalogue clear of every fixed obstacle: static colliders and the hurdles the
// run holds still. Loose knock-away things may lie on it; anything below the lowest car body (the
// road, kerbs) or above the tallest car passes. The whole lane runs on road, except where the line
// leaves it at a jump or a ledge: from there a car at any speed between kTakeOffKmh's figures flies
// along the line, clear of everything, and lands on road again beyond the gap.
TEST_F(DrivingLineClearanceTest, EveryLevelLineLeavesRoomForTheWidestCar) {
    constexpr std::array<float, 2> kTakeOffKmh{40.0f, 75.0f};  // the console driver cruises at 55
    constexpr float kStep = 0.25f;
    float widest = 0.0f, lowest = std::numeric_limits<float>::max(), tallest = 0.0f;
    const std::vector<Json> vehicles = CatalogueAssets("VehicleManager", "vehicles", "configuredObject");
    ASSERT_GE(vehicles.size(), 2u);
    for (const Json& asset : vehicles) {
        auto* car = dw::Resources::Load<dw::GameObject>(asset.get<std::string>());
        ASSERT_NE(car, nullptr) << asset;
        ASSERT_NE(car->GetComponent<dw::CarController>(), nullptr) << asset;
        for (dw::Collider* collider : car->GetComponentsInChildren<dw::Collider>(true)) {
            if (collider->isTrigger())
                continue;
            const Box box = Bounds(*collider);
            widest = std::max(
                widest, 2.0f * (std::abs(box.axes[0].x) + std::abs(box.axes[1].x) + std::abs(box.axes[2].x)));
            lowest = std::min(lowest, box.Low());
            tallest = std::max(tallest, box.High());
        }
    }
    ASSERT_GT(widest, 1.5f);
    const float halfLane = 0.75f * widest;

    const std::vector<Json> levels = CatalogueAssets("LevelManager", "levels", "levelPatchComponent");
    ASSERT_EQ(levels.size(), 15u);
    for (const Json& asset : levels) {
        SCOPED_TRACE(asset.get<std::string>());
        auto* tpl = dw::Resources::Load<dw::GameObject>(asset.get<std::string>());
        ASSERT_NE(tpl, nullptr);
        dw::GameObject* segment = dw::Instantiate(tpl);
        auto* patch = segment->GetComponent<LevelPatchComponent>();
        auto* line = segment->GetComponent<dw::DrivingLine>();
        ASSERT_NE(line, nullptr);
        const std::vector<glm::vec3> points = line->WorldPoints();
        ASSERT_GE(points.size(), 2u);
        EXPECT_LT(glm::distance(Ground(points.front()), Ground(patch->StartPoint()->position())), 1.0f);

        Road road;
        std::vector<Box> obstacles;
        std::vector<Box> finish;
        for (dw::Collider* collider : segment->GetComponentsInChildren<dw::Collider>(true)) {
            const Box box = Bounds(*collider);
            if (collider->isTrigger()) {
                if (collider->gameObject()->name() == "FinishLine")
                    finish.push_back(box);
                continue;
            }
            dw::Rigidbody* body = collider->attachedRigidbody();
            const bool held =
                body && std::any_of(patch->HurdlesRigidbodies().begin(), patch->HurdlesRigidbodies().end(),
                                    [&](const auto& hurdle) { return hurdle.Get() == body; });
            if (!body && box.Flat())
                road.slabs.push_back(box);
            if (!body || held)
                obstacles.push_back(box);
        }
        ASSERT_EQ(finish.size(), 1u);
        EXPECT_LT(glm::distance(finish[0].Closest(points.back()), points.back()), 0.01f)
            << "the line ends on the finish line";

        // Blocked when a fixed thing at car-body height comes nearer the line than half the lane.
        auto blocked = [&](const glm::vec3& p) -> const Box* {
            const glm::vec3 body = p + glm::vec3(0.0f, 0.5f * (lowest + tallest), 0.0f);
            for (const Box& obstacle : obstacles) {
                const glm::vec3 near = obstacle.Closest(body);
                if (near.y > p.y + lowest && near.y < p.y + tallest &&
                    glm::distance(Ground(near), Ground(body)) < halfLane)
                    return &obstacle;
            }
            return nullptr;
        };
        // The lane's two edges at p across the way d.
        auto edges = [&](const glm::vec3& p, glm::vec2 d) {
            const glm::vec2 side = glm::normalize(glm::vec2(d.y, -d.x)) * halfLane;
            return std::array<glm::vec2, 2>{Ground(p) + side, Ground(p) - side};
        };
        auto onRoad = [&](const glm::vec3& p, glm::vec2 d) {
            // Where the line meets a ledge at a slant, a lane edge may overhang the ledge by 10 cm.
            const std::array<glm::vec2, 2> sides = edges(p, d);
            const glm::vec2 back = glm::normalize(d) * 0.1f;
            return road.At(Ground(p), p.y) && std::all_of(sides.begin(), sides.end(), [&](glm::vec2 e) {
                       return road.At(e, p.y) || road.At(e - back, p.y);
                   });
        };

        // The line sampled every kStep metres on the ground, with each sample's leg.
        struct Sample {
            glm::vec3 p;
            glm::vec2 d;
            size_t leg;
        };
        std::vector<Sample> samples;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec2 d = Ground(points[i + 1]) - Ground(points[i]);
            ASSERT_GT(glm::length(d), 0.1f) << "leg " << i << " has no length";
            const int count = static_cast<int>(glm::length(d) / kStep) + 1;
            // A waypoint is the end of the leg before it: its lane lies across that leg.
            const glm::vec2 in = i > 0 ? Ground(points[i]) - Ground(points[i - 1]) : d;
            for (int s = 0; s < count; ++s)
                samples.push_back(
                    {glm::mix(points[i], points[i + 1], static_cast<float>(s) / count), s ? d : in, i});
        }
        samples.push_back(
            {points.back(), Ground(points.back()) - Ground(points[points.size() - 2]), points.size() - 2});

        for (size_t k = 0; k < samples.size(); ++k) {
            const Sample& at = samples[k];
            if (onRoad(at.p, at.d)) {
                const Box* hit = blocked(at.p);
                EXPECT_EQ(hit, nullptr)
                    << "leg " << at.leg << " at (" << at.p.x << ", " << at.p.y << ", " << at.p.z
                    << ") passes " << (hit ? hit->name : "") << " at (" << (hit ? hit->centre.x : 0) << ", "
                    << (hit ? hit->centre.y : 0) << ", " << (hit ? hit->centre.z : 0) << ")";
                continue;
            }
            // Off the road: a take-off from the last sample on road, up the slope the line climbed there.
            ASSERT_GT(k, 1u) << "the line starts off the road";
            const Sample& lip = samples[k - 1];
            const Sample& before = samples[k - 2];
            size_t back = k;
            while (back < samples.size() && !onRoad(samples[back].p, samples[back].d))
                ++back;
            ASSERT_LT(back, samples.size()) << "leg " << at.leg << " leaves the road at (" << at.p.x << ", "
                                            << at.p.y << ", " << at.p.z << ") and never comes back";
            const float climb = (lip.p.y - before.p.y) / glm::distance(Ground(lip.p), Ground(before.p));
            for (const float kmh : kTakeOffKmh) {
                SCOPED_TRACE(testing::Message() << "taking off at " << kmh << " km/h from (" << lip.p.x
                                                << ", " << lip.p.y << ", " << lip.p.z << ")");
                const float speed = kmh / 3.6f / std::sqrt(1.0f + climb * climb);  // along the ground
                std::optional<size_t> landed;
                float previous = lip.p.y;
                for (size_t j = k; j < samples.size() && !landed; ++j) {
                    const float flown = kStep * static_cast<float>(j - k + 1);
                    const float seconds = flown / speed;
                    const glm::vec3 air(samples[j].p.x, lip.p.y + climb * flown - 4.905f * seconds * seconds,
                                        samples[j].p.z);
                    const auto below = road.TopAt(Ground(air));
                    if (below && *below >= air.y) {
                        landed = j;
                        EXPECT_GE(previous, *below - 0.05f) << "falls into the side of the road at (" << air.x
                                                            << ", " << *below << ", " << air.z << ")";
                        EXPECT_GE(j, back)
                            << "lands in the gap at (" << air.x << ", " << *below << ", " << air.z << ")";
                        EXPECT_TRUE(onRoad(glm::vec3(air.x, *below, air.z), samples[j].d))
                            << "lands off the road at (" << air.x << ", " << *below << ", " << air.z << ")";
                    } else {
                        const Box* hit = blocked(air);
                        EXPECT_EQ(hit, nullptr) << "flies into " << (hit ? hit->name : "") << " at (" << air.x
                                                << ", " << air.y << ", " << air.z << ")";
                    }
                    previous = air.y;
                }
                EXPECT_TRUE(landed) << "never lands";
            }
            k = back - 1;
        }
        dw::Object::DestroyImmediate(segment);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Levels::Core
