/*
 * Fills a cell list between Begin and End, then checks what its two searches report: the items
 * near a point, and the cells a ray passes over. The first test compares the search with a plain
 * check of the whole point list, and the others use a few hand-placed points. Queries come after
 * End, once the adding is done.
 */
#include "engine/physics/CellList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using Engine::CellList;

namespace {

struct Point {
    float x;
    float z;
};

// Keeps repeats and the order of visiting, so a caller can notice an item reported twice.
std::vector<std::uint32_t> Near(const CellList& cells, float x, float z, float reach) {
    std::vector<std::uint32_t> found;
    cells.ForEachNear(x, z, reach, [&](std::uint32_t item) { found.push_back(item); });
    return found;
}

} // namespace

struct SpreadCase {
    const char* name;
    float spread; // points lie in a square this wide
    float cellSize;
};

// Every point within the reach must be visited, and none twice, however thinly the points are
// spread over however many cells.
TEST(CellList, VisitsEveryItemNearAPointExactlyOnce) {
    // A spread of zero selects the line layout: points strung along x at z = 3.
    const SpreadCase cases[] = {{"crowded", 20.0f, 1.0f}, {"spread far", 1.0e6f, 1.0f}, {"one long line", 0.0f, 0.5f}};
    for (const SpreadCase& c : cases) {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> place(-c.spread / 2, c.spread / 2);
        std::uniform_real_distribution<float> along(-5000.0f, 5000.0f);
        std::vector<Point> points;
        CellList cells;
        cells.Begin(c.cellSize);
        for (std::uint32_t i = 0; i < 500; ++i) {
            const Point p = c.spread > 0 ? Point{place(random), place(random)} : Point{along(random), 3.0f};
            points.push_back(p);
            cells.Add(i, p.x, p.z);
        }
        cells.End();
        for (int query = 0; query < 100; ++query) {
            const Point at = points[static_cast<std::size_t>(query) * 5];
            // Every fourth query reaches over 7.5 cells, the others over one, so both wide and
            // narrow searches are covered.
            const float reach = c.cellSize * (query % 4 == 0 ? 7.5f : 1.0f);
            std::vector<std::uint32_t> found = Near(cells, at.x, at.z, reach);
            std::sort(found.begin(), found.end());
            EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << c.name << ": an item twice";
            for (std::uint32_t i = 0; i < points.size(); ++i) {
                // Nearness is measured per axis, as a square. Items found outside it are no
                // failure: the search may report extra ones, but may not miss any within.
                const bool within = std::fabs(points[i].x - at.x) <= reach && std::fabs(points[i].z - at.z) <= reach;
                if (within) {
                    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << c.name << ": missed " << i;
                }
            }
        }
    }
}

TEST(CellList, LeavesOutPointsThatAreNotFiniteAndFindsNothingFarAway) {
    CellList cells;
    cells.Begin(1.0f);
    cells.Add(0, NAN, 0.0f);
    cells.Add(1, 0.0f, INFINITY);
    cells.Add(2, 0.5f, 0.5f);
    cells.End();
    // The huge reach covers any finite place, so items 0 and 1 can be absent just because they
    // were left out.
    EXPECT_EQ(Near(cells, 0, 0, 1e30f), (std::vector<std::uint32_t>{2}));
    EXPECT_TRUE(Near(cells, 500, 500, 1).empty());
    EXPECT_THROW(cells.Begin(0.0f), std::invalid_argument);
}

TEST(CellList, WalksTheCellsUnderARayInOrder) {
    CellList cells;
    cells.Begin(1.0f);
    cells.Add(0, 0.5f, 0.5f);
    cells.Add(1, 9.5f, 3.5f);
    cells.End();
    std::vector<std::pair<int, int>> walked;
    float last = -1.0f;
    // The direction is (3, 1) scaled to length 1. After 9.5 units the ray is at about (9.51,
    // 3.50), which lies in cell (9, 3).
    cells.WalkRay(0.5f, 0.5f, 0.9486833f, 0.3162278f, 0.0f, 9.5f, [&](int column, int row, float enter) {
        EXPECT_GE(enter, last);
        last = enter;
        walked.emplace_back(column, row);
        return true;
    });
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked.front(), std::make_pair(0, 0));
    EXPECT_EQ(walked.back(), std::make_pair(9, 3));
    for (std::size_t i = 1; i < walked.size(); ++i) {
        const int steps =
            std::abs(walked[i].first - walked[i - 1].first) + std::abs(walked[i].second - walked[i - 1].second);
        EXPECT_EQ(steps, 1) << "neighbouring cells, one step at a time";
    }
}
