/*
 * Checks how a touch-button layout is read from JSON, written back, mirrored and clamped to a
 * screen. Most expected values are built from TouchLayout::Default() by changing just the fields a
 * case names. A place stores the button's centre as fractions of the screen, and its size in the
 * units of the screen handed to ClampInto. The stored places stay unmirrored: ShownPosition
 * applies the mirror when read and SetShownPosition undoes it when written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/vehiclekit/TouchLayout.h"

namespace dw::test {
namespace {

using Kind = DrivingButtonKind;

TEST(TouchLayoutTest, ReadsOverTheDefaultsKeepingThemForWhatIsMissingOrWrong) {
    const TouchLayout defaults = TouchLayout::Default();
    struct Case {
        const char* what;
        const char* json;
        int problems;
        std::function<void(TouchLayout&)> expect;  // changes the defaults into the expected layout
    };
    // A wrong value counts as one problem and spoils only itself. In the Boost case the string x
    // is reported and keeps its default, while the y beside it is still taken as 0.9. Unknown
    // names count as no problem at all.
    const Case cases[] = {
        {"empty object", "{}", 0, [](TouchLayout&) {}},
        {"one button moved and resized", R"({"buttons":{"Gas":{"x":0.5,"y":0.25,"size":240}}})", 0,
         [](TouchLayout& l) {
             l.places[size_t(Kind::Gas)] = {{0.5f, 0.25f}, 240.0f};
         }},
        {"only x given", R"({"buttons":{"Left":{"x":0.3}}})", 0,
         [](TouchLayout& l) { l.places[size_t(Kind::Left)].position.x = 0.3f; }},
        {"opacity and mirror", R"({"opacity":0.35,"mirrored":true})", 0,
         [](TouchLayout& l) {
             l.opacity = 0.35f;
             l.mirrored = true;
         }},
        {"opacity out of range is clamped", R"({"opacity":7})", 1, [](TouchLayout& l) { l.opacity = 1.0f; }},
        {"wrong kinds keep the defaults", R"({"opacity":"half","mirrored":1,"buttons":{"Brake":[1,2]}})", 3,
         [](TouchLayout&) {}},
        {"a string coordinate", R"({"buttons":{"Boost":{"x":"left","y":0.9}}})", 1,
         [](TouchLayout& l) { l.places[size_t(Kind::Boost)].position.y = 0.9f; }},
        {"buttons not an object", R"({"buttons":5})", 1, [](TouchLayout&) {}},
        {"unknown buttons and keys are ignored", R"({"buttons":{"Horn":{"x":0.1}},"theme":"dark"})", 0,
         [](TouchLayout&) {}},
        {"not an object at all", "[1,2,3]", 1, [](TouchLayout&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts empty for each case, so the count below belongs to that case alone.
        std::vector<std::string> problems;
        const TouchLayout read = TouchLayout::FromJson(nlohmann::ordered_json::parse(c.json), problems);
        // The expected layout begins as the defaults, so a field the case does not change must
        // come back untouched.
        TouchLayout expected = defaults;
        c.expect(expected);
        EXPECT_EQ(read, expected);
        EXPECT_EQ(static_cast<int>(problems.size()), c.problems);
    }
}

TEST(TouchLayoutTest, WritesWhatItReadsBack) {
    TouchLayout layout = TouchLayout::Default();
    layout.places[size_t(Kind::Handbrake)] = {{0.61f, 0.33f}, 130.0f};
    layout.opacity = 0.8f;
    layout.mirrored = true;
    std::vector<std::string> problems;
    // Goes through dumped text rather than the JSON object, so the floats must survive printing
    // and parsing without losing a bit.
    EXPECT_EQ(TouchLayout::FromJson(nlohmann::ordered_json::parse(layout.ToJson().dump()), problems), layout);
    EXPECT_TRUE(problems.empty());
}

TEST(TouchLayoutTest, MirroringFlipsTheSidesButKeepsTheLeftArrowLeftOfTheRightOne) {
    TouchLayout layout = TouchLayout::Default();
    const TouchLayout plain = layout;
    layout.mirrored = true;
    const auto flipped = [](glm::vec2 p) { return glm::vec2(1.0f - p.x, p.y); };
    EXPECT_EQ(layout.ShownPosition(Kind::Gas), flipped(plain.ShownPosition(Kind::Gas)));
    // The arrows trade places as well as flipping. With Left at a and Right at b, a < b, the
    // mirrored Left shows at 1 - b, which is still left of Right at 1 - a.
    EXPECT_EQ(layout.ShownPosition(Kind::Left), flipped(plain.ShownPosition(Kind::Right)));
    EXPECT_EQ(layout.ShownPosition(Kind::Right), flipped(plain.ShownPosition(Kind::Left)));
    EXPECT_LT(layout.ShownPosition(Kind::Left).x, layout.ShownPosition(Kind::Right).x);

    // Moving a button while mirrored moves it back when the mirror is undone.
    layout.SetShownPosition(Kind::Left, {0.6f, 0.3f});
    EXPECT_EQ(layout.ShownPosition(Kind::Left), glm::vec2(0.6f, 0.3f));
    layout.mirrored = false;
    // Placing Left at 0.6 while mirrored wrote Right's stored place, 1 - 0.6 = 0.4, and left
    // Left's own alone. The tolerance covers the rounding of the subtraction.
    EXPECT_NEAR(layout.ShownPosition(Kind::Right).x, 0.4f, 1e-6f);
    EXPECT_EQ(layout.ShownPosition(Kind::Left), plain.ShownPosition(Kind::Left));
}

TEST(TouchLayoutTest, ButtonsOffTheScreenArePulledBackInsideItMirroredOrNot) {
    const glm::vec2 screen(1920.0f, 1080.0f);
    // Sizes are held between 100 and 320 first, because the margin at each edge is half the kept
    // size: 1000 becomes 320, so the centre stays 160 from the edge. A NaN is replaced value by
    // value, so a good y survives beside a NaN x.
    struct Case {
        glm::vec2 position;
        float size;
        bool mirrored;
        glm::vec2 kept;  // position after clamping
        float keptSize;
    } cases[] = {
        {{0.5f, 0.5f}, 180.0f, false, {0.5f, 0.5f}, 180.0f},  // inside: unchanged
        {{-0.4f, 1.7f}, 180.0f, false, {90.0f / 1920.0f, 1.0f - 90.0f / 1080.0f}, 180.0f},  // off two edges
        {{0.99f, 0.0f}, 1000.0f, false, {1.0f - 160.0f / 1920.0f, 160.0f / 1080.0f}, 320.0f},  // too large
        {{0.5f, 0.5f}, 10.0f, false, {0.5f, 0.5f}, 100.0f},                                    // too small
        {{1.5f, 0.5f}, 180.0f, true, {1.0f - 90.0f / 1920.0f, 0.5f}, 180.0f},  // mirrored: shown off the left
        {{std::nanf(""), 0.5f}, std::nanf(""), false, {140.0f / 1920.0f, 0.5f}, 180.0f},  // NaN: the default
    };
    for (const Case& c : cases) {
        TouchLayout layout = TouchLayout::Default();
        layout.mirrored = c.mirrored;
        layout.places[size_t(Kind::Left)] = {c.position, c.size};
        layout.ClampInto(screen);
        // EXPECT_NEAR fails on NaN, so the last case also proves that none is left.
        EXPECT_NEAR(layout.places[size_t(Kind::Left)].position.x, c.kept.x, 1e-5f) << c.position.x;
        EXPECT_NEAR(layout.places[size_t(Kind::Left)].position.y, c.kept.y, 1e-5f) << c.position.y;
        EXPECT_FLOAT_EQ(layout.places[size_t(Kind::Left)].size, c.keptSize);
        const glm::vec2 shown = layout.ShownPosition(Kind::Left);
        // The centre must lie at least half a size from the left edge; the hundredth allows for
        // rounding when the fraction is scaled up.
        EXPECT_GE(shown.x * screen.x, layout.places[size_t(Kind::Left)].size * 0.5f - 1e-2f)
            << "fully on screen";
    }
}

}  // namespace
}  // namespace dw::test
