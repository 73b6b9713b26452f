/*
 * Parses small argument lists and checks whether they are accepted, whether the run is headless,
 * and what the error says. The order of the two flags makes no difference, and a window can be
 * requested only together with a script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/LaunchOptions.h"

namespace Velmora::Dentwork {
namespace {

TEST(LaunchOptionsTest, AScriptRunsHeadlessUnlessAskedForAWindow) {
    struct Row {
        std::vector<std::string> args;
        bool parses;
        bool headless;
        // Compared only for refused rows, as a part of the message; headless is compared only for
        // accepted ones.
        const char* error;
    };
    const Row rows[] = {
        {{"--script", "a.dws"}, true, true, ""},
        {{"--script", "a.dws", "--windowed"}, true, false, ""},
        {{"--windowed", "--script", "a.dws"}, true, false, ""},
        {{"--windowed"}, false, false, "--windowed needs --script"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.args));
        std::string error;
        auto options = LaunchOptions::Parse(row.args, error);
        ASSERT_EQ(options.has_value(), row.parses) << error;
        if (options)
            EXPECT_EQ(options->headless, row.headless);
        else
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Velmora::Dentwork
