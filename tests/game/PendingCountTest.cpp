#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>

namespace {

// Prints how many operations of the game still have no body of their own, by folder. The count
// shrinks as features are built; none may remain when the game is complete.
TEST(PendingCount, RemainingOperationsArePrinted) {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(DW_SOURCE_DIR) / "game";
    const std::regex use(R"(DENTWORK_PENDING\(\")");
    std::map<std::string, int> byFolder;
    int total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file() || entry.path().filename() == "Pending.h")
            continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto begin = std::sregex_iterator(text.begin(), text.end(), use);
        int n = static_cast<int>(std::distance(begin, std::sregex_iterator()));
        if (n == 0)
            continue;
        byFolder[fs::relative(entry.path().parent_path(), game).string()] += n;
        total += n;
    }
    std::cout << "[ pending  ] " << total << " game operations not built yet";
    for (const auto& [folder, n] : byFolder)
        std::cout << "; " << folder << ": " << n;
    std::cout << std::endl;
    SUCCEED();
}

}  // namespace
