#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// The looked-up type; the tag tells copies apart.
class Probe : public Behaviour {
public:
    int tag = 0;
};

// Another component, so the object holds more than the looked-up type.
class Other : public Behaviour {};

using CachedComponentTest = EngineFixture;

Probe* AddProbe(GameObject& go, int tag) {
    auto* probe = go.AddComponent<Probe>();
    probe->tag = tag;
    return probe;
}

int TagOf(const Probe* probe) {
    return probe ? probe->tag : 0;
}

// What a step of a case does before the lookup is asked again.
enum class Change {
    AddToCar,      // a probe with the step's tag joins the car
    AddToWreck,    // … joins the wreck, and the wreck is asked from now on
    AskCar,        // the car is asked again
    DestroyFirst,  // Destroy() on the car's first probe (it goes at the end of the frame)
    EndFrame,      // one frame runs
    DisableFirst,  // the car's first probe is disabled
    Deactivate,    // the car is deactivated
};

// The remembered answer must follow every change the plain lookup sees, at once.
TEST_F(CachedComponentTest, FollowsWhatThePlainLookupFinds) {
    struct Step {
        Change change;
        int tag;       // of the probe added
        int expected;  // the tag found afterwards, 0 for none
    };
    struct Case {
        const char* what;
        bool carActive;
        std::vector<int> tags;  // the car's probes at the start, behind an Other
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"added to an inactive object", false, {}, {{Change::AddToCar, 1, 1}}},
        {"added behind the first", true, {1}, {{Change::AddToCar, 2, 1}}},
        {"first queued for destruction", true, {1, 2}, {{Change::DestroyFirst, 0, 2}}},
        {"first removed while its object is inactive",
         false,
         {1, 2},
         {{Change::DestroyFirst, 0, 2}, {Change::EndFrame, 0, 2}}},
        {"disabled, then its object deactivated",
         true,
         {1},
         {{Change::DisableFirst, 0, 1}, {Change::Deactivate, 0, 1}}},
        {"removed, then added again",
         true,
         {1},
         {{Change::DestroyFirst, 0, 0}, {Change::EndFrame, 0, 0}, {Change::AddToCar, 3, 3}}},
        {"asked about another object", true, {1}, {{Change::AddToWreck, 4, 4}, {Change::AskCar, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* car = Make("car");
        GameObject* wreck = Make("wreck");
        car->AddComponent<Other>();
        for (int tag : c.tags)
            AddProbe(*car, tag);
        car->SetActive(c.carActive);
        CachedComponent<Probe> lookup;
        GameObject* asked = car;
        ASSERT_EQ(lookup.Get(*asked), car->GetComponent<Probe>());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            switch (step.change) {
                case Change::AddToCar:
                    AddProbe(*car, step.tag);
                    break;
                case Change::AddToWreck:
                    AddProbe(*wreck, step.tag);
                    asked = wreck;
                    break;
                case Change::AskCar:
                    asked = car;
                    break;
                case Change::DestroyFirst:
                    Object::Destroy(car->GetComponent<Probe>());
                    break;
                case Change::EndFrame:
                    RunFrames(1);
                    break;
                case Change::DisableFirst:
                    car->GetComponent<Probe>()->SetEnabled(false);
                    break;
                case Change::Deactivate:
                    car->SetActive(false);
                    break;
            }
            Probe* found = lookup.Get(*asked);
            EXPECT_EQ(found, asked->GetComponent<Probe>());
            EXPECT_EQ(TagOf(found), step.expected);
        }
        Object::DestroyImmediate(car);
        Object::DestroyImmediate(wreck);
    }
}

// A refused destruction of a transform hides it from lookups for the rest of its frame only.
TEST_F(CachedComponentTest, TransformRefusedDestructionIsFoundAgain) {
    ExpectError("Cannot destroy the transform");
    GameObject* go = Make("a");
    CachedComponent<Transform> lookup;
    Object::Destroy(go->transform());
    EXPECT_EQ(lookup.Get(*go), nullptr);
    RunFrames(1);
    EXPECT_EQ(lookup.Get(*go), go->transform());
}

}  // namespace
}  // namespace dw::test
