// Benchmark of the label placer, in three parts, each printing its figures and goals (an optimised build that misses
// one exits non-zero):
// - spread: pictures of 400, 1,600 and 3,200 labels, as crowded as the diagrams of a long beam (every label asked
//   near the ones before it, a quarter of them turned, some with a gap along their line), the picture growing
//   with the labels; goal: work in step with the labels, the rate at 3,200 at least half the rate at 400;
// - crowds: 400 to 12,800 labels on a picture of 1600 x 1000 that holds a few thousand, all asked at one point,
//   or at one point of a picture-wide label placed first; goals: 12,800 at one point in at most 1 s, and every
//   doubling of a crowd at most 2.5 x the time of the half (labels asked at points spread along the wide label are
//   shown beside them);
// - crafted: 75 labels asked at one point, every third of a box 1e8 high with a gap of -1e8; goal: at most 50 ms;
// - random: 400 to 12,800 labels of 30 x 12 at random over the whole picture of 1600 x 1000 (full from a few thousand
//   on); goals: 12,800 in at most 0.5 s, every doubling at most 2.5 x the time of the half; the same labels on a
//   picture that grows with them, as full as 1,600 on 1600 x 1000, are shown beside them (no goal);
// - boxes of any size: 2,400 labels at one point, alternately 1.66e35 wide and of denormal size and place; goal: at
//   most 50 ms. The work the placer counts is printed beside each, with its n log n share.
// Processor time of this thread, medians. Run: build/tools/velqo-label-placer-bench [rounds]
#include "bench_goals.h"
#include "drawing/LabelPlacer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using benchgoal::Goal;

struct Lcg {
    std::uint64_t s;
    double unit()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

struct Ask {
    drawing::LabelBox box;
    drawing::LabelRule rule;
    std::string key;
};

// Labels of 30 x 12 (a value in 9-point text) along a picture 60 per label wide and 200 high, each asked at a
// station of the diagrams (four curves a station), so that neighbours cover each other.
std::vector<Ask> Spread(int n)
{
    Lcg g{static_cast<std::uint64_t>(n)};
    std::vector<Ask> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Ask a;
        const double x = 15.0 * (k / 4) + 10 * g.unit(), y = 40 + 120 * g.unit();
        a.rule.turned = k % 4 == 3;
        a.rule.side = g.unit() < 0.5 ? 1 : -1;
        a.rule.gap = k % 3 == 0 ? 4 : 0;
        a.box = a.rule.turned ? drawing::LabelBox{x, y, x + 12, y + 30} : drawing::LabelBox{x, y, x + 30, y + 12};
        a.key = std::to_string(k);
        out.push_back(a);
    }
    return out;
}

// The crowd's picture: a screen's.
const drawing::LabelBox Screen{0, 0, 1600, 1000};

// n labels of 30 x 12 (a tenth of them turned) all asked at the middle of the picture, on either side in turn.
std::vector<Ask> AtOnePoint(int n)
{
    std::vector<Ask> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Ask a;
        a.rule.turned = k % 10 == 9;
        a.rule.side = k % 2 ? 1 : -1;
        a.rule.gap = 4;
        a.box = a.rule.turned ? drawing::LabelBox{790, 480, 802, 510} : drawing::LabelBox{785, 494, 815, 506};
        a.key = std::to_string(k);
        out.push_back(a);
    }
    return out;
}

// A label as wide as the picture across its middle, then n labels of 30 x 12 asked at one point on it.
std::vector<Ask> AroundAWideLabel(int n)
{
    Ask wide;
    wide.box = {0, 494, 1600, 506};
    wide.key = "wide";
    std::vector<Ask> out = AtOnePoint(n);
    out.insert(out.begin(), wide);
    return out;
}

// The same, the n labels asked at points spread along the wide label (each finds its own place above or below it
// until the picture is full).
std::vector<Ask> AlongAWideLabel(int n)
{
    Lcg g{static_cast<std::uint64_t>(n) * 31};
    std::vector<Ask> out = AroundAWideLabel(0);
    for (int k = 0; k < n; ++k) {
        Ask a;
        a.rule.side = g.unit() < 0.5 ? 1 : -1;
        a.rule.gap = 4;
        const double x = 1570 * g.unit();
        a.box = {x, 494, x + 30, 506};
        a.key = std::to_string(k);
        out.push_back(a);
    }
    return out;
}

// 75 labels asked at one point of the picture: two of three level texts of 30 x 12, every third a text 1e8 high (an
// overflowed size) turned by 90 degrees, with a gap of -1e8 along its line, so that its box stands the wrong way
// round across the line and reaches far along the other way.
std::vector<Ask> Crafted()
{
    std::vector<Ask> out;
    for (int k = 0; k < 75; ++k) {
        Ask a;
        a.rule.side = k % 2 ? 1 : -1;
        a.box = {800, 500, 830, 512};
        if (k % 3 == 2) {
            a.rule.turned = true;
            a.rule.gap = -1e8;
            a.box = {800, 500, 800 + 1e8, 530};
        }
        a.key = std::to_string(k);
        out.push_back(a);
    }
    return out;
}

// n labels of 30 x 12 (a tenth of them turned) at random over the whole of a picture of width x height.
std::vector<Ask> AtRandom(int n, double width = 1600, double height = 1000)
{
    Lcg g{static_cast<std::uint64_t>(n) * 7 + 1};
    std::vector<Ask> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Ask a;
        a.rule.turned = k % 10 == 9;
        a.rule.side = k % 2 ? 1 : -1;
        a.rule.gap = 4;
        const double x = (width - 30) * g.unit(), y = (height - 30) * g.unit();
        a.box = a.rule.turned ? drawing::LabelBox{x, y, x + 12, y + 30} : drawing::LabelBox{x, y, x + 30, y + 12};
        a.key = std::to_string(k);
        out.push_back(a);
    }
    return out;
}

// n labels at one point, alternately 1.66e35 wide and of denormal size at a denormal place.
std::vector<Ask> HugeAndDenormal(int n)
{
    std::vector<Ask> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        Ask a;
        a.rule.side = k % 2 ? 1 : -1;
        a.box = k % 2 ? drawing::LabelBox{1e-310, 2e-310, 3e-310, 4e-310} : drawing::LabelBox{800, 500, 800 + 1.66e35, 512};
        a.key = std::to_string(k);
        out.push_back(a);
    }
    return out;
}

// The work the placer counts for the labels, and its share of n log2 n; then how many labels had to search: those
// that moved (the labels here are asked inside the picture) and those that found no place. A search costs some
// ten times a label kept where it was asked, so a picture filling up costs in step with its searches.
void PrintWork(const std::vector<Ask>& asks, const drawing::LabelBox& picture)
{
    drawing::LabelPlacer placer(picture);
    int moved = 0, none = 0;
    for (const Ask& a : asks) {
        const drawing::LabelOffset o = placer.place({a.box}, a.rule, a.key);
        if (placer.lastOutcome().stays) ++none;
        else if (o.dx != 0 || o.dy != 0) ++moved;
    }
    const double n = static_cast<double>(asks.size());
    std::printf(", work %.2fM (%.0f n log2 n), searched %d (moved %d, no place %d)",
                static_cast<double>(placer.workDone()) / 1e6, static_cast<double>(placer.workDone()) / (n * std::log2(n)),
                moved + none, moved, none);
}

// The processor time of this thread: on a busy machine it is what the placing itself costs.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The median time of placing the labels on a fresh placer of the picture, over the rounds.
double Seconds(const std::vector<Ask>& asks, const drawing::LabelBox& picture, int rounds)
{
    std::vector<double> t;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = ThreadSeconds();
        drawing::LabelPlacer placer(picture);
        for (const Ask& a : asks) placer.place({a.box}, a.rule, a.key);
        t.push_back(ThreadSeconds() - t0);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// How many of the labels stand free of every other, as the placer kept them.
int FreeLabels(const std::vector<Ask>& asks, const drawing::LabelBox& picture)
{
    drawing::LabelPlacer placer(picture);
    for (const Ask& a : asks) placer.place({a.box}, a.rule, a.key);
    const std::vector<drawing::LabelBox> all = placer.boxes();
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return all[a].left < all[b].left; });
    std::vector<bool> covered(all.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size() && all[order[j]].left < all[order[i]].right; ++j)
            if (all[order[i]].overlaps(all[order[j]])) covered[order[i]] = covered[order[j]] = true;
    return static_cast<int>(std::count(covered.begin(), covered.end(), false));
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::printf("spread labels, the picture growing with them:\n");
    const int spread[] = {400, 1600, 3200};
    double rate[3] = {};
    for (int i = 0; i < 3; ++i) {
        const double s = Seconds(Spread(spread[i]), drawing::LabelBox{0, 0, 15.0 * (spread[i] / 4) + 60, 200}, rounds);
        rate[i] = spread[i] / s;
        std::printf("%7d labels: %9.2f ms, %.0f labels/s\n", spread[i], s * 1e3, rate[i]);
    }
    std::printf("rate at 400 / rate at 3,200: %.2f (goal at most 2)\n", rate[0] / rate[2]);
    Goal(rate[0] / rate[2] <= 2, "spread labels placed in step with their number");

    struct Crowd {
        const char* name;
        std::vector<Ask> (*make)(int);
        bool atOnePoint, crowdsOnePlace;
    };
    // Labels spread along a wide label are no crowd at one place: each passes the labels between it and its own
    // free place, more of them the fuller the picture, until it is full. Their figures are shown, without a goal.
    const Crowd crowds[] = {{"at one point", AtOnePoint, true, true},
                            {"at one point of a picture-wide label placed first", AroundAWideLabel, false, true},
                            {"at points spread along a picture-wide label placed first", AlongAWideLabel, false, false}};
    double atOnePoint12800 = 0;
    for (const Crowd& crowd : crowds) {
        std::printf("labels %s, on a picture of 1600 x 1000:\n", crowd.name);
        double last = 0, worstDoubling = 0;
        for (int n = 400; n <= 12800; n *= 2) {
            const std::vector<Ask> asks = crowd.make(n);
            const double s = Seconds(asks, Screen, n >= 6400 ? std::min(rounds, 3) : rounds);
            std::printf("%7d labels: %9.2f ms", n, s * 1e3);
            if (last > 0) {
                std::printf(", %.2f x the half", s / last);
                worstDoubling = std::max(worstDoubling, s / last);
            }
            std::printf(", %d of them free\n", FreeLabels(asks, Screen));
            last = s;
            if (n == 12800 && crowd.atOnePoint) atOnePoint12800 = s;
        }
        if (crowd.crowdsOnePlace) {
            std::printf("worst doubling: %.2f x (goal at most 2.5)\n", worstDoubling);
            Goal(worstDoubling <= 2.5, "a doubled crowd at most 2.5 x the time of the half");
        } else {
            std::printf("worst doubling: %.2f x (no goal: not a crowd at one place)\n", worstDoubling);
        }
    }
    std::printf("12,800 labels at one point: %.3f s (goal at most 1)\n", atOnePoint12800);
    Goal(atOnePoint12800 <= 1, "12,800 labels at one point in at most 1 s");

    const double crafted = Seconds(Crafted(), Screen, rounds);
    std::printf("75 crafted labels (every third 1e8 high with a gap of -1e8): %.2f ms (goal at most 50)\n", crafted * 1e3);
    Goal(crafted <= 0.05, "75 crafted labels in at most 50 ms");

    // 400 to 12,800 labels at random over the picture each size is given: the time of each size, the worst doubling,
    // and the time at 12,800.
    auto atRandom = [&](const auto& pictureOf, double& at12800) {
        double last = 0, worst = 0;
        for (int n = 400; n <= 12800; n *= 2) {
            const drawing::LabelBox picture = pictureOf(n);
            const std::vector<Ask> asks = AtRandom(n, picture.right, picture.bottom);
            const double s = Seconds(asks, picture, n >= 6400 ? std::min(rounds, 3) : rounds);
            std::printf("%7d labels: %9.2f ms", n, s * 1e3);
            if (last > 0) {
                std::printf(", %.2f x the half", s / last);
                worst = std::max(worst, s / last);
            }
            PrintWork(asks, picture);
            std::printf("\n");
            last = s;
            at12800 = s;
        }
        return worst;
    };
    std::printf("labels at random over the whole picture of 1600 x 1000:\n");
    double random12800 = 0;
    const double worstDoubling = atRandom([](int) { return Screen; }, random12800);
    std::printf("12,800 labels at random: %.3f s (goal at most 0.5), worst doubling %.2f x (goal at most 2.5)\n",
                random12800, worstDoubling);
    Goal(random12800 <= 0.5, "12,800 labels at random over the picture in at most 0.5 s");
    Goal(worstDoubling <= 2.5, "labels at random: a doubling at most 2.5 x the time of the half");

    // The same labels on a picture that grows with them, as full as 1,600 of them on 1600 x 1000: the share of labels
    // that search stays the same, so each doubling shows what the placer costs, apart from the picture filling.
    std::printf("labels at random over a picture as full as 1,600 on 1600 x 1000:\n");
    double atOneFill12800 = 0;
    const double worstAtOneFill = atRandom(
        [](int n) {
            const double scale = std::sqrt(n / 1600.0);
            return drawing::LabelBox{0, 0, 1600 * scale, 1000 * scale};
        },
        atOneFill12800);
    std::printf("worst doubling: %.2f x (no goal: the picture grows with the labels)\n", worstAtOneFill);

    const std::vector<Ask> odd = HugeAndDenormal(2400);
    const double oddSeconds = Seconds(odd, Screen, rounds);
    std::printf("2,400 labels alternately 1.66e35 wide and denormal: %.2f ms (goal at most 50)", oddSeconds * 1e3);
    PrintWork(odd, Screen);
    std::printf("\n");
    Goal(oddSeconds <= 0.05, "2,400 labels of huge and denormal boxes in at most 50 ms");
    return benchgoal::ExitCode();
}
