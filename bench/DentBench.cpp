// One collision dent on a 50 000-vertex panel, found through the vertex grid and by scanning
// every vertex, for dent radii of 50 and 25 cm. Both runs must leave identical vertices; the grid run's time
// over the scan run's time is reported as "ratio" (target: 0.1 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "engine/vehiclekit/VertexDamage.h"

namespace {

// The surface of a 4 × 1.4 × 2 m box as a grid of points, about `count` of them.
std::vector<glm::vec3> BoxSurface(int count) {
    std::vector<glm::vec3> points;
    const glm::vec3 size(4.0f, 1.4f, 2.0f);
    const float area = 2.0f * (size.x * size.y + size.y * size.z + size.x * size.z);
    const float spacing = std::sqrt(area / static_cast<float>(count));
    auto face = [&](int a, int b, int c, float offset) {
        const int na = static_cast<int>(size[a] / spacing) + 1, nb = static_cast<int>(size[b] / spacing) + 1;
        for (int i = 0; i < na; ++i) {
            for (int j = 0; j < nb; ++j) {
                glm::vec3 p;
                p[a] = -size[a] / 2 + size[a] * static_cast<float>(i) / static_cast<float>(na - 1);
                p[b] = -size[b] / 2 + size[b] * static_cast<float>(j) / static_cast<float>(nb - 1);
                p[c] = offset;
                points.push_back(p);
            }
        }
    };
    for (float s : {-0.5f, 0.5f}) {
        face(0, 1, 2, s * size.z);
        face(1, 2, 0, s * size.x);
        face(0, 2, 1, s * size.y);
    }
    points.resize(std::min(points.size(), static_cast<size_t>(count)));
    return points;
}

const glm::vec3 kContact(1.2f, 0.3f, 1.0f);
const glm::vec3 kDirection(0.0f, 0.0f, -1.0f);

double SecondsPerDent(const std::vector<glm::vec3>& points, const dw::DentLimits& limits,
                      dw::VertexSearch search, int repeats, std::vector<glm::vec3>& result, int& moved) {
    dw::VertexDamage damage(points, limits.radius * 0.5f);
    std::mt19937 random(9);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        moved = damage.Dent(kContact, kDirection, 0.01f, limits, random, search);
    const auto end = std::chrono::steady_clock::now();
    result = damage.damaged();
    return std::chrono::duration<double>(end - start).count() / repeats;
}

void BM_DentIndexVersusFullScan(benchmark::State& state) {
    const auto points = BoxSurface(50000);
    // The dent radius in centimetres is the benchmark's argument.
    const dw::DentLimits limits{static_cast<float>(state.range(0)) / 100.0f, 0.0f, 0.3f};
    std::vector<glm::vec3> indexed, scanned;
    double indexSeconds = 0, scanSeconds = 0;
    int moved = 0;
    for (auto _ : state) {
        indexSeconds = SecondsPerDent(points, limits, dw::VertexSearch::Index, 200, indexed, moved);
        scanSeconds = SecondsPerDent(points, limits, dw::VertexSearch::FullScan, 200, scanned, moved);
    }
    const bool identical =
        indexed.size() == scanned.size() &&
        std::memcmp(indexed.data(), scanned.data(), indexed.size() * sizeof(glm::vec3)) == 0;
    if (!identical)
        state.SkipWithError("the grid and the full scan dented differently");
    state.counters["vertices"] = static_cast<double>(points.size());
    state.counters["moved"] = moved;
    state.counters["index_us"] = indexSeconds * 1e6;
    state.counters["scan_us"] = scanSeconds * 1e6;
    state.counters["ratio"] = indexSeconds / scanSeconds;
}
BENCHMARK(BM_DentIndexVersusFullScan)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
