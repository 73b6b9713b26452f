/*
 * Raises a UiEvent carrying a glm::vec2 and checks that a listener bound by method name gets one
 * call with the exact value. ScrollFollower publishes Follow through Reflect and records what
 * arrives; each case raises one event at it, with or without a fixed argument written as text.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/ui/UiEvent.h"
#include "tests/support/EngineFixture.h"

namespace dw::test {
namespace {

// Receives a scroll position through a listener bound by name, as content binds a scroll view.
class ScrollFollower : public Behaviour {
public:
    void Follow(glm::vec2 position) { received.push_back(position); }
    std::vector<glm::vec2> received;

    template <class V>
    void Reflect(V& v) {
        v.Method("Follow", &ScrollFollower::Follow);
    }
};

class PersistentCallArgumentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TypeRegistry::Register<ScrollFollower>("ScrollFollower");
        follower = Make("Follower")->AddComponent<ScrollFollower>();
    }
    ScrollFollower* follower = nullptr;
};

TEST_F(PersistentCallArgumentTest, ATwoComponentArgumentReachesTheListenerExactly) {
    struct Case {
        const char* what;
        std::string fixedArgument;  // empty: the event's own value is passed
        glm::vec2 raised;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"the event's value", "", {0.123456789f, 1.0f}, {0.123456789f, 1.0f}},
        {"a negative, tiny value", "", {-3.5e-7f, 1e6f}, {-3.5e-7f, 1e6f}},
        {"a fixed argument from content", "0.5 -2", {9.0f, 9.0f}, {0.5f, -2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One follower serves all the cases, so its record is emptied first; otherwise the size
        // check of 1 would count earlier calls.
        follower->received.clear();
        UiEvent<glm::vec2> valueChanged;
        // In the third case the text "0.5 -2" has to arrive as (0.5, -2) although the event is
        // raised with (9, 9).
        valueChanged.AddPersistentListener(follower, "Follow", c.fixedArgument);
        valueChanged.Invoke(c.raised);
        ASSERT_EQ(follower->received.size(), 1u);
        EXPECT_EQ(follower->received[0], c.expected);  // exact: the text keeps every float digit
    }
}

}  // namespace
}  // namespace dw::test
