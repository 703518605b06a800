// The crowd table: for each crowd size, recorded trajectories (our navigation walking the crowd
// over the field once) are replayed frame by frame into the physics, and every work is timed
// against a plain uniform grid doing the same work on the same frames. Pin it to one core:
//   taskset -c 3 build/release/benchmarks/crowd_benchmark [sizes...]
#include "CrowdField.h"
#include "CrowdTrajectories.h"
#include "FrameTimes.h"
#include "UniformGrid.h"

#ifdef HORDE_BULLET_PEER
#include "BulletPeer.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int SphereQueries = 100;
constexpr float QueryRadius = 2.0f;
constexpr int Rays = 10;

// Results for one crowd size. The FrameTimes hold one sample per timed frame, while the pair and
// hit counts are sums over all frames. The Bullet fields keep their initial values when the peer
// is not built.
struct Row {
    int creatures = 0;
    FrameTimes contacts;
    FrameTimes gridContacts;
    FrameTimes queries;
    FrameTimes gridQueries;
    FrameTimes rays;
    FrameTimes navigation;
    FrameTimes bulletContacts;
    FrameTimes bulletQueries;
    std::size_t bulletPairs = 0;
    std::size_t bulletHits = 0;
    double drawnRow = 0.0; // the frame after a quarter of the crowd was given new spots at once
    std::size_t pairs = 0;
    std::size_t gridPairs = 0;
    std::size_t hits = 0;
    std::size_t gridHits = 0;
    long long hooks = 0;
};

// Spreads points over the whole field at ground height. Each point takes two draws from the
// caller's generator, so two replays see the same points only if they start from the same seed and
// ask for the same counts in the same order.
std::vector<Engine::Vector3> QueryPoints(CrowdNumbers& numbers, int count) {
    std::vector<Engine::Vector3> points;
    for (int i = 0; i < count; ++i) {
        points.push_back({numbers.Between(-CrowdFieldLayout::Width * 0.5f, CrowdFieldLayout::Width * 0.5f), 0.0f,
                          numbers.Between(-CrowdFieldLayout::Length * 0.5f, CrowdFieldLayout::Length * 0.5f)});
    }
    return points;
}

// Feeds every recorded frame to the physics and to the grid. Placing the creatures and drawing the
// query points stay outside the timers, so only the measured work is counted. Physics must step
// after Place and before the queries, so that pairs and hits belong to the frame the grid is
// given.
void Replay(Row& row, const CrowdTrajectories& trajectories) {
    CrowdField field(row.creatures, CrowdField::Parts::Colliders);
    UniformGrid grid(CrowdFieldLayout::AgentRadius, CrowdFieldLayout::Barricades(), CrowdFieldLayout::Width,
                     CrowdFieldLayout::Length);
    CrowdNumbers numbers(77);
    for (int frame = 0; frame < CrowdFieldLayout::Frames; ++frame) {
        field.Place(trajectories, frame);
        row.contacts.Time([&] { field.StepPhysics(); });
        row.pairs += field.Pairs();
        row.gridContacts.Time([&] { row.gridPairs += grid.Contacts(trajectories, frame); });
        const std::vector<Engine::Vector3> points = QueryPoints(numbers, SphereQueries);
        row.queries.Time([&] { row.hits += field.SphereQueries(points, QueryRadius); });
        row.gridQueries.Time([&] { row.gridHits += grid.SphereQueries(points, QueryRadius); });
        const std::vector<Engine::Vector3> targets = QueryPoints(numbers, Rays);
        // Rays have no grid counterpart, so only their time is kept and the hit count is dropped.
        row.rays.Time([&] { (void)field.Rays(targets); });
    }
    row.hooks = field.ContactHooksHeard();
}

#ifdef HORDE_BULLET_PEER
// Mirrors Replay with Bullet. The ray targets are drawn here too and thrown away, only to keep the
// generator in step: in both replays the spheres of the second frame start after 100 + 10 points.
// Without that draw the hit totals would come from different spheres.
void ReplayBullet(Row& row, const CrowdTrajectories& trajectories) {
    BulletPeer bullet(row.creatures, CrowdFieldLayout::Width, CrowdFieldLayout::Length);
    CrowdNumbers numbers(77); // the same query points as ours
    for (int frame = 0; frame < CrowdFieldLayout::Frames; ++frame) {
        bullet.Place(trajectories, frame);
        row.bulletContacts.Time([&] { row.bulletPairs += bullet.Contacts(); });
        const std::vector<Engine::Vector3> points = QueryPoints(numbers, SphereQueries);
        row.bulletQueries.Time([&] { row.bulletHits += bullet.SphereQueries(points, QueryRadius); });
        (void)QueryPoints(numbers, Rays);
    }
}
#endif

// Times live navigation on a field of its own, with no recorded trajectories. Halfway through, a
// quarter of the crowd gets new destinations at once, and that frame is timed apart so its cost
// does not enter the ordinary navigation samples. Steer runs after each step, untimed.
void Walk(Row& row) {
    CrowdField field(row.creatures, CrowdField::Parts::Walkers);
    const int drawnAt = CrowdFieldLayout::Frames / 2;
    FrameTimes drawn;
    for (int frame = 0; frame < CrowdFieldLayout::Frames; ++frame) {
        if (frame == drawnAt) {
            // Whole-number division: 250 creatures redirect 62, and fewer than 4 redirect none.
            field.Redirect(row.creatures / 4);
            drawn.Time([&] { field.StepNavigation(); });
        } else {
            row.navigation.Time([&] { field.StepNavigation(); });
        }
        field.Steer();
    }
    // Just one frame was timed into drawn, so its maximum is that frame's time.
    row.drawnRow = drawn.Max();
}

// Needs at least one row, since the first decides whether the Bullet table appears; main ensures
// this by falling back to default sizes.
void Print(const std::vector<Row>& rows) {
    std::printf("\n%d frames at 1/%.0f s on a %.0f x %.0f field, six barricades, agent radius %.1f; times in ms "
                "(median / p99 over the frames)\n\n",
                CrowdFieldLayout::Frames, 1.0f / CrowdFieldLayout::FrameDelta, CrowdFieldLayout::Width,
                CrowdFieldLayout::Length, CrowdFieldLayout::AgentRadius);
    std::printf("| N | contacts + events | plain grid contacts | ours / grid | %d sphere queries r=%.0f | grid queries "
                "| ours / grid | %d rays | navigation step | first frame (planning) | drawn row of N/4 | spike / "
                "median |\n",
                SphereQueries, QueryRadius, Rays);
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& row : rows) {
        // The worse of the two planning bursts, the first frame and the mass redirect, is set
        // against the usual step: 4 ms and 6 ms with a median of 2 ms print 3.0x.
        const double spike = std::max(row.navigation.First(), row.drawnRow);
        std::printf("| %d | %.3f / %.3f | %.3f / %.3f | %.2fx | %.3f / %.3f | %.3f / %.3f | %.2fx | %.3f / %.3f | "
                    "%.3f / %.3f | %.2f | %.2f | %.1fx |\n",
                    row.creatures, row.contacts.Median(), row.contacts.P99(), row.gridContacts.Median(),
                    row.gridContacts.P99(), row.contacts.Median() / row.gridContacts.Median(), row.queries.Median(),
                    row.queries.P99(), row.gridQueries.Median(), row.gridQueries.P99(),
                    row.queries.Median() / row.gridQueries.Median(), row.rays.Median(), row.rays.P99(),
                    row.navigation.Median(), row.navigation.P99(), row.navigation.First(), row.drawnRow,
                    spike / row.navigation.Median());
    }
    // A Bullet median above zero is taken as the sign that the peer ran. These ratios put Bullet
    // on top, so above 1 means ours is faster: 3 ms against 1.5 ms prints 2.0x. In the first table
    // ours is on top, and above 1 means slower.
    if (rows.front().bulletContacts.Median() > 0.0) {
        std::printf("\n| N | Bullet contacts | ours faster (median / p99) | Bullet %d sphere queries | ours faster |\n",
                    SphereQueries);
        std::printf("|---|---|---|---|---|\n");
        for (const Row& row : rows) {
            std::printf("| %d | %.3f / %.3f | %.1fx / %.1fx | %.3f / %.3f | %.1fx |\n", row.creatures,
                        row.bulletContacts.Median(), row.bulletContacts.P99(),
                        row.bulletContacts.Median() / row.contacts.Median(),
                        row.bulletContacts.P99() / row.contacts.P99(), row.bulletQueries.Median(),
                        row.bulletQueries.P99(), row.bulletQueries.Median() / row.queries.Median());
        }
    } else {
        std::printf("\n(no Bullet peer: scripts/install-deps.sh peers, then configure again)\n");
    }
    // The totals are printed side by side for the reader to compare; a difference does not change
    // the exit code.
    std::printf("\nChecks (ours must equal the grid's): ");
    for (const Row& row : rows) {
        std::printf("N=%d pairs %zu/%zu hits %zu/%zu hooks %lld (Bullet pairs %zu, hits %zu); ", row.creatures,
                    row.pairs, row.gridPairs, row.hits, row.gridHits, row.hooks, row.bulletPairs, row.bulletHits);
    }
    std::printf("\n");
}

} // namespace

// Only our physics replay or only our navigation, for a profiler: --only physics|navigation.
int Profile(const std::string& work, const std::vector<int>& sizes) {
    for (const int size : sizes) {
        Row row;
        row.creatures = size;
        if (work == "physics") {
            // The trajectories are recorded here first and live until Replay returns, so a profile
            // also contains the recording walk and the grid's work.
            Replay(row, CrowdTrajectories(size));
        } else if (work == "navigation") {
            Walk(row);
        } else {
            // An unknown name ends the run at the first size, before any work is done.
            std::fprintf(stderr, "crowd_benchmark: --only takes physics or navigation, not \"%s\"\n", work.c_str());
            return 2;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    std::vector<int> sizes;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        // As the last argument, "--only" has no value to take, so it falls through to the size
        // check and is rejected there.
        if (std::string(argv[i]) == "--only" && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        // atoi gives 0 for text without a leading number, so words fail the same check as zero and
        // negatives. Trailing text is ignored: "500x" counts as 500.
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "crowd_benchmark: \"%s\" is not a crowd size (a positive number)\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) {
        sizes = {250, 1000, 2000};
    }
    if (!only.empty()) {
        return Profile(only, sizes);
    }
    std::vector<Row> rows;
    for (const int size : sizes) {
        Row row;
        row.creatures = size;
        // One recording serves both replays, so ours, the grid and Bullet see identical positions.
        const CrowdTrajectories trajectories(size);
        Replay(row, trajectories);
#ifdef HORDE_BULLET_PEER
        ReplayBullet(row, trajectories);
#endif
        Walk(row);
        rows.push_back(std::move(row));
        // Progress goes to stderr, which leaves stdout with the tables alone when it is
        // redirected.
        std::fprintf(stderr, "N=%d done\n", size);
    }
    Print(rows);
    return 0;
}
