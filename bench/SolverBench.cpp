// The solver (matrice::Resolution) timed against the plain elimination loop
// (every access through Get/Put) and LAPACK's dgesv and dgbsv, on the same
// systems: the stiffness of a plane frame grid (m x m nodes, bottom row
// fixed, 3 unknowns per node) and dense random matrices. The copy of the
// system that each solve destroys is made outside the timed region. A table
// of ratios to the solver closes the run; where the plain loop would take too
// long, its time is estimated from the largest timed size of the same family
// by n^3 (its work does not depend on the values).
#include "core/LiteralSolver.h"
#include "core/SolverCases.h"
#include "core/matrice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#ifdef QND_HAVE_LAPACK
extern "C" {
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb, int* info);
void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab, const int* ldab, int* ipiv,
            double* b, const int* ldb, int* info);
}
#endif

namespace {

struct Case {
    std::string family;  // "frame" (size = nodes per side) or "dense" (size = n)
    int size;
    int Equations() const { return family == "frame" ? 3 * size * (size - 1) : size; }
};

// One system in memory at a time: the largest holds 8,000 x 8,001 doubles.
const matrice& System(const Case& c)
{
    static std::string key;
    static matrice a;
    const std::string k = c.family + std::to_string(c.size);
    if (k != key) {
        a = matrice();
        if (c.family == "frame")
            cases::FrameGrid(a, c.size);
        else
            cases::Dense(a, c.size, 2024);
        key = k;
    }
    return a;
}

double RelativeResidual(const matrice& a, const matrice& x)
{
    const int n = a.NbLignes;
    double r2 = 0.0, f2 = 0.0;
    for (int i = 1; i <= n; ++i) {
        double s = -a.At(i, n + 1);
        for (int j = 1; j <= n; ++j)
            s += a.At(i, j) * x.At(j, 1);
        r2 += s * s;
        f2 += a.At(i, n + 1) * a.At(i, n + 1);
    }
    return std::sqrt(r2 / f2);
}

void Fast(benchmark::State& state, Case c)
{
    const matrice& a = System(c);
    const int n = a.NbLignes;
    matrice x;
    for (auto _ : state) {
        state.PauseTiming();
        matrice work = a;
        x.imatrice(n, 1);
        state.ResumeTiming();
        if (!work.Resolution(x))
            state.SkipWithError("refused");
    }
    state.counters["n"] = n;
    state.counters["residual"] = RelativeResidual(a, x);
}

void Plain(benchmark::State& state, Case c)
{
    const matrice& a = System(c);
    const int n = a.NbLignes;
    for (auto _ : state) {
        state.PauseTiming();
        matrice work = a, x;
        x.imatrice(n, 1);
        state.ResumeTiming();
        if (!literal::Resolution(work, x))
            state.SkipWithError("refused");
    }
    state.counters["n"] = n;
}

#ifdef QND_HAVE_LAPACK
void Dgesv(benchmark::State& state, Case c)
{
    const matrice& a = System(c);
    const int n = a.NbLignes, one = 1;
    std::vector<double> k(std::size_t(n) * n), b(static_cast<std::size_t>(n));
    std::vector<int> ipiv(static_cast<std::size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                k[std::size_t(j - 1) * n + (i - 1)] = a.At(i, j);
            b[std::size_t(i - 1)] = a.At(i, n + 1);
        }
        state.ResumeTiming();
        int info = 0;
        dgesv_(&n, &one, k.data(), &n, ipiv.data(), b.data(), &n, &info);
        if (info != 0)
            state.SkipWithError("dgesv failed");
    }
    state.counters["n"] = n;
}

void Dgbsv(benchmark::State& state, Case c)
{
    const matrice& a = System(c);
    const int n = a.NbLignes, one = 1;
    int kl = 0, ku = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (a.At(i, j) != 0.0) {
                kl = std::max(kl, i - j);
                ku = std::max(ku, j - i);
            }
    const int ldab = 2 * kl + ku + 1;
    std::vector<double> ab(std::size_t(ldab) * n), b(static_cast<std::size_t>(n));
    std::vector<int> ipiv(static_cast<std::size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(ab.begin(), ab.end(), 0.0);
        for (int j = 1; j <= n; ++j)
            for (int i = std::max(1, j - ku); i <= std::min(n, j + kl); ++i)
                ab[std::size_t(j - 1) * ldab + (kl + ku + i - j)] = a.At(i, j);
        for (int i = 1; i <= n; ++i)
            b[std::size_t(i - 1)] = a.At(i, n + 1);
        state.ResumeTiming();
        int info = 0;
        dgbsv_(&n, &kl, &ku, &one, ab.data(), &ldab, ipiv.data(), b.data(), &n, &info);
        if (info != 0)
            state.SkipWithError("dgbsv failed");
    }
    state.counters["n"] = n;
    state.counters["band"] = kl;
}
#endif

// Milliseconds per solve, by benchmark name.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string Name(const std::string& method, const Case& c)
{
    return c.family + "/" + method + "/n:" + std::to_string(c.Equations());
}

void Register(const std::string& method, void (*fn)(benchmark::State&, Case), const Case& c)
{
    auto* b = benchmark::RegisterBenchmark(Name(method, c).c_str(), fn, c);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    if (method == "fast" || c.Equations() < 1000)
        b->MinTime(0.3);
    else
        b->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<Case> frames = {{"frame", 13}, {"frame", 19}, {"frame", 26}, {"frame", 37}, {"frame", 52}};
    const std::vector<Case> denses = {{"dense", 500}, {"dense", 1000}, {"dense", 2000}};
    std::vector<Case> all = frames;
    all.insert(all.end(), denses.begin(), denses.end());
    for (const Case& c : all) {
        const int n = c.Equations();
        Register("fast", Fast, c);
        if (n <= 2000)
            Register("plain", Plain, c);
#ifdef QND_HAVE_LAPACK
        if (n <= 4000)
            Register("dgesv", Dgesv, c);
        Register("dgbsv", Dgbsv, c);
#endif
    }

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // Ratios of each method's time to the solver's.
    std::printf("\n%-7s %6s %10s %16s %12s %12s\n", "system", "n", "solver ms", "plain/solver", "dgesv/solver",
                "dgbsv/solver");
    std::map<std::string, std::pair<int, double>> plainRef;  // family -> largest timed plain loop
    for (const Case& c : all) {
        const auto fast = collector.ms.find(Name("fast", c));
        if (fast == collector.ms.end())
            continue;
        const int n = c.Equations();
        auto ratio = [&](const std::string& method) -> std::string {
            const auto it = collector.ms.find(Name(method, c));
            if (it == collector.ms.end())
                return "-";
            char s[32];
            std::snprintf(s, sizeof s, "%.1f", it->second / fast->second);
            return s;
        };
        std::string plain = ratio("plain");
        if (plain != "-") {
            plainRef[c.family] = {n, collector.ms[Name("plain", c)]};
        } else if (plainRef.count(c.family)) {
            const auto [n0, t0] = plainRef[c.family];
            char s[48];
            std::snprintf(s, sizeof s, "%.1f (est.)", t0 * std::pow(double(n) / n0, 3) / fast->second);
            plain = s;
        }
        std::printf("%-7s %6d %10.2f %16s %12s %12s\n", c.family.c_str(), n, fast->second, plain.c_str(),
                    ratio("dgesv").c_str(), ratio("dgbsv").c_str());
    }
    return 0;
}
