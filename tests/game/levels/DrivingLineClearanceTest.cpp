#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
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

// A world-space box around a collider.
struct Box {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

Box Bounds(const dw::Collider& collider) {
    Box box;
    const dw::Transform* t = collider.transform();
    glm::vec3 half(0.0f);
    if (auto* b = dynamic_cast<const dw::BoxCollider*>(&collider)) {
        half = b->size() * 0.5f;
    } else if (auto* s = dynamic_cast<const dw::SphereCollider*>(&collider)) {
        half = glm::vec3(s->radius());
    } else if (auto* c = dynamic_cast<const dw::CapsuleCollider*>(&collider)) {
        half = glm::vec3(std::max(c->radius(), c->height() * 0.5f));
    }
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        box.Add(t->TransformPoint(collider.center() + sign * half));
    }
    return box;
}

// The distance on the ground (x, z) between segment ab and a box's footprint.
float GroundDistance(glm::vec2 a, glm::vec2 b, const Box& box) {
    const glm::vec2 lo(box.min.x, box.min.z), hi(box.max.x, box.max.z);
    // Does the segment cross the footprint? Slab test over t in [0, 1].
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec2 d = b - a;
    bool crosses = true;
    for (int axis = 0; axis < 2 && crosses; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            crosses = a[axis] >= lo[axis] && a[axis] <= hi[axis];
        } else {
            float near = (lo[axis] - a[axis]) / d[axis], far = (hi[axis] - a[axis]) / d[axis];
            if (near > far)
                std::swap(near, far);
            t0 = std::max(t0, near);
            t1 = std::min(t1, far);
            crosses = t0 <= t1;
        }
    }
    if (crosses)
        return 0.0f;
    auto toSegment = [&](glm::vec2 p) {
        const float len2 = glm::dot(d, d);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::distance(a + d * t, p);
    };
    auto toBox = [&](glm::vec2 p) { return glm::distance(glm::clamp(p, lo, hi), p); };
    return std::min(
        {toBox(a), toBox(b), toSegment(lo), toSegment(hi), toSegment({lo.x, hi.y}), toSegment({hi.x, lo.y})});
}

glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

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
// run holds still. Loose knock-away things may lie on it; anything lower than the lowest car body
// (the road, kerbs) or higher than the tallest car passes.
TEST_F(DrivingLineClearanceTest, EveryLevelLineLeavesRoomForTheWidestCar) {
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
            widest = std::max(widest, box.max.x - box.min.x);
            lowest = std::min(lowest, box.min.y);
            tallest = std::max(tallest, box.max.y);
        }
    }
    ASSERT_GT(widest, 1.5f);
    const float halfLane = 0.75f * widest;

    const std::vector<Json> levels = CatalogueAssets("LevelManager", "levels", "levelPatchComponent");
    ASSERT_EQ(levels.size(), 5u);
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

        std::vector<Box> ground, obstacles, finish;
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
            if (!body && box.max.y <= 0.05f && box.max.y >= -0.1f)
                ground.push_back(box);
            else if ((!body || held) && box.max.y > lowest && box.min.y < tallest)
                obstacles.push_back(box);
        }
        ASSERT_EQ(finish.size(), 1u);
        const glm::vec2 last = Ground(points.back());
        EXPECT_TRUE(last.y >= finish[0].min.z && last.y <= finish[0].max.z)
            << "the line ends on the finish line";

        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec2 a = Ground(points[i]), b = Ground(points[i + 1]);
            ASSERT_GT(glm::distance(a, b), 0.1f) << "leg " << i << " has no length";
            for (const Box& obstacle : obstacles) {
                EXPECT_GE(GroundDistance(a, b, obstacle), halfLane)
                    << "leg " << i << " passes an obstacle at x " << obstacle.min.x << ".." << obstacle.max.x
                    << ", z " << obstacle.min.z << ".." << obstacle.max.z;
            }
            // The whole lane is on the road: both edges, every half metre.
            const glm::vec2 side = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x)) * halfLane;
            const int samples = static_cast<int>(glm::distance(a, b) / 0.5f) + 1;
            for (int s = 0; s <= samples; ++s) {
                const glm::vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(samples));
                for (const glm::vec2 edge : {p + side, p - side}) {
                    const bool onRoad = std::any_of(ground.begin(), ground.end(), [&](const Box& g) {
                        return edge.x >= g.min.x && edge.x <= g.max.x && edge.y >= g.min.z &&
                               edge.y <= g.max.z;
                    });
                    EXPECT_TRUE(onRoad) << "leg " << i << " leaves the road at " << edge.x << ", " << edge.y;
                }
            }
        }
        dw::Object::DestroyImmediate(segment);
    }
}

}  // namespace
}  // namespace Velmora::Dentwork::Levels::Core
