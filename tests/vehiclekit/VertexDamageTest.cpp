#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/vehiclekit/VertexDamage.h"

namespace dw {
namespace {

std::vector<glm::vec3> RandomCloud(int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-2.0f, 2.0f), y(0.0f, 1.5f), z(-1.0f, 1.0f);
    std::vector<glm::vec3> points(static_cast<size_t>(count));
    for (auto& p : points)
        p = {x(random), y(random), z(random)};
    return points;
}

bool SameBits(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0;
}

// A flat panel of nx × ny points `spacing` apart, numbered row by row like a generated mesh, so
// cells hold runs of consecutive vertices and many cells lie wholly inside a dent.
std::vector<glm::vec3> Panel(int nx, int ny, float spacing) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            points.push_back({static_cast<float>(i) * spacing - 2.0f, static_cast<float>(j) * spacing, 0.3f});
    return points;
}

// A random cloud with points the arithmetic cannot place (NaN, infinities) and a last vertex that
// dents reach.
std::vector<glm::vec3> CloudWithBadPoints() {
    auto points = RandomCloud(3000, 9);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    points[0] = {nan, 0.5f, 0.0f};
    points[17] = {0.1f, inf, 0.2f};
    points[400] = {-inf, 0.4f, 0.1f};
    points[401] = {0.2f, 0.5f, nan};
    points.back() = {0.0f, 0.7f, 0.0f};
    return points;
}

// The grid must find exactly the vertices the full scan finds (and, when random draws are made,
// in the same order), for any cell size, after earlier dents have moved vertices, on panels where
// whole cells are taken at once, with vertices lying exactly on the dent's edge, and with
// vertices that are not finite.
TEST(VertexDamageTest, IndexMatchesFullScanOnRandomContacts) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        float cellSize;
        DentLimits limits;
        bool contactsOnVertices;  // contacts on a vertex of a lattice put others exactly at the radius
        size_t focus = 0;         // every fifth contact is on this vertex (0: the last one)
    };
    const auto cloud = RandomCloud(4000, 7);
    const auto panel = Panel(60, 20, 0.05f);
    const auto inf = std::numeric_limits<float>::infinity();
    auto panelWithNaN = panel;
    panelWithNaN[610].z = std::numeric_limits<float>::quiet_NaN();  // shares a cell with vertex 611
    const Case cases[] = {
        {"cloud, fine cells", cloud, 0.05f, {0.4f, 20.0f, 0.25f}, false},
        {"cloud, cells near the radius", cloud, 0.3f, {0.4f, 20.0f, 0.25f}, false},
        {"cloud, one big cell", cloud, 5.0f, {0.4f, 20.0f, 0.25f}, false},
        {"cloud, no random draws", cloud, 0.2f, {0.4f, 0.0f, 0.25f}, false},
        {"cloud, no random draws, no limit", cloud, 0.2f, {0.4f, 0.0f, 0.0f}, false},
        {"cloud, no random draws, cells as large as the radius", cloud, 0.4f, {0.4f, 0.0f, 0.1f}, false},
        {"panel, no random draws", panel, 0.1f, {0.3f, 0.0f, 0.12f}, true},
        {"panel, random draws", panel, 0.1f, {0.3f, 5.0f, 0.12f}, true},
        {"panel, cell size not usable", panel, inf, {0.25f, 0.0f, 0.12f}, true},
        {"panel with a NaN vertex", panelWithNaN, 0.1f, {0.3f, 0.0f, 0.12f}, true, 611},
        {"bad points, no random draws", CloudWithBadPoints(), 0.2f, {0.5f, 0.0f, 0.2f}, false},
        {"bad points, random draws", CloudWithBadPoints(), 0.2f, {0.5f, 20.0f, 0.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexDamage indexed(c.points, c.cellSize), scanned(c.points, c.cellSize);
        std::mt19937 randomA(11), randomB(11), contacts(3);
        std::uniform_real_distribution<float> x(-2.5f, 2.5f), y(-0.5f, 2.0f), z(-1.5f, 1.5f),
            unit(-1.0f, 1.0f);
        std::uniform_int_distribution<size_t> vertex(0, c.points.size() - 1);
        const glm::quat tilt = glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 0, 1)));
        for (int i = 0; i < 60; ++i) {
            glm::vec3 point(x(contacts), y(contacts), z(contacts));
            if (i % 5 == 4)
                point = c.points[c.focus != 0 ? c.focus : c.points.size() - 1];
            else if (c.contactsOnVertices)
                point = c.points[vertex(contacts)];
            const glm::vec3 direction = glm::normalize(glm::vec3(unit(contacts), unit(contacts), 1.0f));
            const float amount = 0.05f + 0.1f * (unit(contacts) + 1.0f);
            int a, b;
            if (i % 3 == 2) {
                a = indexed.PushUp(point, tilt, amount, c.limits, randomA, VertexSearch::Index);
                b = scanned.PushUp(point, tilt, amount, c.limits, randomB, VertexSearch::FullScan);
            } else {
                a = indexed.Dent(point, direction, amount, c.limits, randomA, VertexSearch::Index);
                b = scanned.Dent(point, direction, amount, c.limits, randomB, VertexSearch::FullScan);
            }
            ASSERT_EQ(a, b) << "contact " << i;
            ASSERT_TRUE(SameBits(indexed.damaged(), scanned.damaged())) << "contact " << i;
        }
        EXPECT_TRUE(indexed.IsDamaged());
        EXPECT_EQ(indexed.IsDamaged(), scanned.IsDamaged());
    }
}

// Without randomisation every vertex in range moves by exactly frame × up × scale, unless that
// would take it past the maximum damage, where it stops on the limit along the same line.
TEST(VertexDamageTest, PushUpMovesByTheFramedUpVectorAndHoldsTheLimit) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0.1f, 0, 0}, {0.3f, 0, 0}, {0, 0, 0.2999f}, {2, 0, 0}};
    const glm::quat frame = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));  // up becomes -x
    const glm::vec3 step = frame * glm::vec3(0, 1, 0) * 0.2f;
    std::mt19937 random(1);

    VertexDamage free(points, 0.3f);
    EXPECT_EQ(free.PushUp({0, 0, 0}, frame, 0.2f, {0.3f, 0.0f, 0.0f}, random), 3);
    for (size_t i : {0u, 1u, 3u})
        EXPECT_EQ(free.damaged()[i], points[i] + step) << i;
    EXPECT_EQ(free.damaged()[2], points[2]);  // exactly at the radius: not below it
    EXPECT_EQ(free.damaged()[4], points[4]);

    VertexDamage held(points, 0.3f);
    for (int hit = 0; hit < 3; ++hit)
        held.PushUp({0, 0, 0}, glm::quat(1, 0, 0, 0), 0.2f, {1.0f, 0.0f, 0.25f}, random);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 4)
            continue;
        EXPECT_NEAR(glm::length(held.damaged()[i] - points[i]), 0.25f, 1e-6f) << i;
        EXPECT_NEAR(held.damaged()[i].y, 0.25f, 1e-6f) << i;
    }
}

TEST(VertexDamageTest, DentStaysWithinMaximumDamageAndRestoreIsExact) {
    const auto cloud = RandomCloud(2000, 5);
    VertexDamage damage(cloud, 0.5f);
    std::mt19937 random(2);
    const DentLimits limits{0.6f, 50.0f, 0.1f};
    for (int i = 0; i < 20; ++i)
        damage.Dent({0.1f * i - 1.0f, 0.7f, 0.0f}, {0, 0, 1}, 0.08f, limits, random);
    float worst = 0.0f;
    for (size_t i = 0; i < cloud.size(); ++i)
        worst = std::max(worst, glm::length(damage.damaged()[i] - cloud[i]));
    EXPECT_GT(worst, 0.09f);
    EXPECT_LE(worst, 0.1f + 1e-6f);

    damage.Restore();
    EXPECT_FALSE(damage.IsDamaged());
    EXPECT_TRUE(SameBits(damage.damaged(), cloud));
}

}  // namespace
}  // namespace dw
