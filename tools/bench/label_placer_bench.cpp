// Benchmark of the label placer: pictures of 400, 1,600 and 3,200 labels, as crowded as the diagrams of a long
// beam (every label asked near the ones before it, a quarter of them turned, some with a gap along their line),
// the picture growing with the labels. Reports labels placed per second for each; the goal is work that grows
// in step with the labels: the rate at 3,200 at least half the rate at 400. Exits non-zero when an optimised
// build misses it. Run: build/tools/velqo-label-placer-bench [rounds]
#include "drawing/LabelPlacer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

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
std::vector<Ask> Layout(int n)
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

// The processor time of this thread: on a busy machine it is what the placing itself costs.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Seconds(const std::vector<Ask>& asks, int n)
{
    const double t0 = ThreadSeconds();
    drawing::LabelPlacer placer(drawing::LabelBox{0, 0, 15.0 * (n / 4) + 60, 200});
    for (const Ask& a : asks) placer.place({a.box}, a.rule, a.key);
    return ThreadSeconds() - t0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int counts[] = {400, 1600, 3200};
    double rate[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::vector<Ask> asks = Layout(counts[i]);
        std::vector<double> t;
        for (int r = 0; r < rounds; ++r) t.push_back(Seconds(asks, counts[i]));
        std::sort(t.begin(), t.end());
        const double median = t[t.size() / 2];
        rate[i] = counts[i] / median;
        std::printf("%5d labels: %.2f ms of processor time (median of %d), %.0f labels/s\n", counts[i], median * 1e3, rounds, rate[i]);
    }
    const double ratio = rate[0] / rate[2];
    const bool met = ratio <= 2;
    std::printf("rate at 400 / rate at 3,200: %.2f (goal at most 2: work in step with the labels) %s\n", ratio,
                met ? "met" : "MISSED");
#if defined(__OPTIMIZE__)
    return met ? 0 : 1;
#else
    std::printf("not an optimised build: the goal is not checked\n");
    return 0;
#endif
}
