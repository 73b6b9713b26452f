/*
 * Builds tween sequences, steps them in 1/60 s frames and checks where they stand after a given
 * number of frames. Expected values depend on the frames already run within the same test, so
 * changing one RunFrames count shifts the checks after it. A time in seconds becomes a frame by
 * multiplying by 60. The last test instead counts the errors logged when a member is refused.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

namespace dw::test {
namespace {

using TweenSequence = TweenFixture;

// Append puts a tween after everything, Join beside the last appended one, an interval and a
// callback take their places on the timeline; the sequence completes after its last member.
TEST_F(TweenSequence, TimelineOfAppendJoinIntervalAndCallback) {
    Transform& title = MakeTransform("title");
    Transform& body = MakeTransform("body");
    Transform& button = MakeTransform("button");
    for (Transform* t : {&title, &body, &button})
        t->SetLocalScale(glm::vec3(0.0f));
    int start = Frame();
    std::vector<std::string> events;
    // The returned callback records its name and the frame it fired in, counted from start. It
    // holds references to events and start, so both must outlive the sequence.
    auto at = [&](const char* what) {
        return [&events, &start, what] {
            events.push_back(std::string(what) + "@" + std::to_string(Frame() - start));
        };
    };
    // Title runs from 0 to 0.5 s; body starts beside it and ends at 0.05 + 0.25 = 0.3 s, frame 18.
    // The interval lasts until 0.75 s, so the callback fires at frame 45 and button ends at 1.25
    // s, frame 75.
    Sequence seq = Tween::StartSequence()
                       .Append(Tween::Scale(title, 1.0f, 0.5f).OnComplete(at("title")))
                       .Join(Tween::Scale(body, 1.0f, 0.25f).SetDelay(0.05f).OnComplete(at("body")))
                       .AppendInterval(0.25f)
                       .AppendCallback(at("callback"))
                       .Append(Tween::Scale(button, 1.0f, 0.5f).OnComplete(at("button")));
    seq.OnComplete(at("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    RunFrames(15);
    EXPECT_TRUE(Near(title.localScale(), glm::vec3(0.5f)));
    EXPECT_TRUE(Near(body.localScale(), glm::vec3(0.8f)));  // 0.2 s into its 0.25 s after its delay
    EXPECT_TRUE(Near(button.localScale(), glm::vec3(0.0f)));
    // Now at frame 44, the last one before button starts.
    RunFrames(29);
    EXPECT_TRUE(Near(button.localScale(), glm::vec3(0.0f)));
    EXPECT_TRUE(seq.IsPlaying());
    RunFrames(16);
    EXPECT_TRUE(Near(button.localScale(), glm::vec3(0.5f)));
    RunFrames(30);
    EXPECT_EQ(events,
              (std::vector<std::string>{"body@18", "title@30", "callback@45", "button@75", "sequence@75"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, PauseKillAndLoopsCoverTheMembers) {
    float a = 0;
    int calls = 0;
    TweenHandle member = Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { a = v; });
    Sequence seq = Tween::StartSequence().Append(member).AppendCallback([&] { ++calls; });
    seq.SetLoops(2);
    RunFrames(15);
    seq.Pause();
    member.Play();  // members follow the sequence, not their own handle
    EXPECT_FALSE(member.IsPlaying());
    RunFrames(30);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    seq.Play();
    // With the 15 frames before the pause this makes 0.5 s, the end of the first cycle; the paused
    // frames do not count.
    RunFrames(15);
    EXPECT_EQ(calls, 1);
    RunFrames(15);
    EXPECT_NEAR(a, 0.5f, 1e-4f);  // the second cycle replays from the start
    RunFrames(15);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(member.IsActive());

    // Killing a sequence kills its members without callbacks.
    bool completed = false;
    member = Tween::Value(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] { completed = true; });
    seq = Tween::StartSequence().Append(member);
    RunFrames(5);
    seq.Kill();
    EXPECT_FALSE(member.IsActive());
    // Longer than the member's 30 frames, so a late completion would show.
    RunFrames(60);
    EXPECT_FALSE(completed);
}

TEST_F(TweenSequence, RefusesTweensThatCannotJoin) {
    ExpectError("not active");
    ExpectError("already part of a sequence");
    ExpectError("cannot contain itself");
    Sequence seq = Tween::StartSequence();
    TweenHandle dead = Tween::DelayedCall(0.0f, [] {});
    dead.Kill();
    seq.Append(dead);
    EXPECT_EQ(ErrorCount("not active"), 1);
    TweenHandle member = Tween::DelayedCall(0.2f, [] {});
    seq.Append(member);
    Tween::StartSequence().Append(member);
    EXPECT_EQ(ErrorCount("already part of a sequence"), 1);
    Sequence outer = Tween::StartSequence().Append(seq);
    // outer already holds seq, so accepting it here would close a cycle.
    seq.Append(outer);
    EXPECT_EQ(ErrorCount("cannot contain itself"), 1);
    // Just the 0.2 s member counts; refused additions add no length.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.2f);
    RunFrames(20);
    EXPECT_FALSE(outer.IsActive());
}

}  // namespace
}  // namespace dw::test
