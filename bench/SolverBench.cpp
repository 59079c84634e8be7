// The calculation's solver (a ProfileSystem's Resolution), on one thread and
// on all of them, timed against the plain elimination
// (core/linear/PlainElimination.h, the rule its results equal to the bit)
// and LAPACK's banded Cholesky dpbsv, its banded and dense LU dgbsv and
// dgesv, both of OpenBLAS (on one thread and on all) and of the reference
// LAPACK, on the same systems: the stiffness of a plane frame grid (m x m
// nodes, bottom row fixed, 3 unknowns per node) and dense symmetric positive
// definite random matrices, each written as the assembly writes it. The copy of the
// system that each solve destroys is made outside the timed region. A table
// closes the run (with --benchmark_repetitions, the least of the runs); where
// the plain loop would take too long, its time is estimated from the largest
// timed size of the same family by n^3 (its work does not depend on values).
//
// The two LAPACKs are loaded by their own paths, not through the system's
// liblapack.so.3 (an alternative that names one or the other), so that both
// are in one run whichever is chosen; one missing leaves its columns empty.
#include "core/SolverCases.h"
#include "core/ProfileSystem.h"
#include "core/linear/Workers.h"
#include "core/matrice.h"
#include "support/PlainResolution.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Dgesv = void(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb,
                   int* info);
using Dgbsv = void(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab, const int* ldab,
                   int* ipiv, double* b, const int* ldb, int* info);
using Dpbsv = void(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                   double* b, const int* ldb, int* info);

struct Lapack {
    Dgesv* dgesv = nullptr;
    Dgbsv* dgbsv = nullptr;
    Dpbsv* dpbsv = nullptr;
    void (*setThreads)(int) = nullptr;  // OpenBLAS only
    int (*threads)() = nullptr;         // what it then runs on
    std::string from;                   // where dgesv and the BLAS under it were found
};

constexpr const char* kLib = "/usr/lib/x86_64-linux-gnu/";

std::string FileOf(void* symbol)
{
    Dl_info info;
    return symbol && dladdr(symbol, &info) && info.dli_fname ? info.dli_fname : "?";
}

// The reference LAPACK with the reference BLAS: that BLAS is loaded first by
// its path, so that the LAPACK's need of "libblas.so.3" finds it there and
// not through the alternative.
Lapack Reference()
{
    Lapack l;
    const std::string blas = std::string(kLib) + "blas/libblas.so.3", lapack = std::string(kLib) + "lapack/liblapack.so.3";
    if (!dlopen(blas.c_str(), RTLD_NOW | RTLD_LOCAL))
        return l;
    void* h = dlopen(lapack.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return l;
    l.dgesv = reinterpret_cast<Dgesv*>(dlsym(h, "dgesv_"));
    l.dgbsv = reinterpret_cast<Dgbsv*>(dlsym(h, "dgbsv_"));
    l.dpbsv = reinterpret_cast<Dpbsv*>(dlsym(h, "dpbsv_"));
    l.from = FileOf(reinterpret_cast<void*>(l.dgesv)) + " on " + FileOf(dlsym(h, "dgemm_"));
    return l;
}

Lapack OpenBlas()
{
    Lapack l;
    const std::string path = std::string(kLib) + "openblas-pthread/libopenblas.so.0";
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return l;
    l.dgesv = reinterpret_cast<Dgesv*>(dlsym(h, "dgesv_"));
    l.dgbsv = reinterpret_cast<Dgbsv*>(dlsym(h, "dgbsv_"));
    l.dpbsv = reinterpret_cast<Dpbsv*>(dlsym(h, "dpbsv_"));
    l.setThreads = reinterpret_cast<void (*)(int)>(dlsym(h, "openblas_set_num_threads"));
    l.threads = reinterpret_cast<int (*)()>(dlsym(h, "openblas_get_num_threads"));
    auto corename = reinterpret_cast<const char* (*)()>(dlsym(h, "openblas_get_corename"));
    l.from = FileOf(reinterpret_cast<void*>(l.dgesv)) + (corename ? std::string(" (core ") + corename() + ")" : "");
    return l;
}

const Lapack& Ref()
{
    static const Lapack l = Reference();
    return l;
}

const Lapack& Oblas()
{
    static const Lapack l = OpenBlas();
    return l;
}

struct Case {
    std::string family;  // "frame" (size = nodes per side) or "dense" (size = n)
    int size;
    int Equations() const { return family == "frame" ? 3 * size * (size - 1) : size; }
};

// full written cell by cell through Put into a fresh matrix, as the
// assembly writes a system: +0.0 cells are left unwritten.
void Assembled(matrice& a, const matrice& full)
{
    a.imatrice(full.NbLignes, full.NbColonnes);
    for (Int32 i = 1; i <= full.NbLignes; ++i)
        for (Int32 j = 1; j <= full.NbColonnes; ++j)
            if (const double v = full.At(i, j); !(v == 0.0 && !std::signbit(v)))
                a.Put(i, j, v);
}

// One system in memory at a time: the largest holds 8,000 x 8,001 doubles.
const matrice& System(const Case& c)
{
    static std::string key;
    static matrice a;
    const std::string k = c.family + std::to_string(c.size);
    if (k != key) {
        a = matrice();
        matrice full;
        if (c.family == "frame") {
            cases::FrameGrid(full, c.size);
        } else {
            // Symmetric, its diagonal dominant: positive definite.
            full.imatrice(c.size, c.size + 1);
            cases::Rng rng(2024);
            for (int i = 1; i <= c.size; ++i)
                for (int j = 1; j <= c.size + 1; ++j)
                    full.At(i, j) = rng.Uniform(-1, 1);
            for (int i = 1; i <= c.size; ++i) {
                for (int j = 1; j < i; ++j)
                    full.At(i, j) = full.At(j, i);
                full.At(i, i) = c.size;
            }
        }
        Assembled(a, full);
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

int AllThreads()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// The solver on `threads` threads, on `work`, which `fill` makes a copy of
// the system a outside the timed part.
template <class Work, class Fill>
void Solves(benchmark::State& state, const matrice& a, int threads, Work& work, const Fill& fill)
{
    workers::SolverThreading().threads = threads;
    matrice x;
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        x.imatrice(a.NbLignes, 1);
        state.ResumeTiming();
        if (!work.Resolution(x))
            state.SkipWithError("refused");
    }
    workers::SolverThreading().threads = 0;
    state.counters["n"] = a.NbLignes;
    state.counters["residual"] = RelativeResidual(a, x);
}

// The solver on the storage of a calculation's system: each row contiguous,
// from its diagonal over the columns its elimination reaches (the grid's own
// numbering is kept).
void Profile(benchmark::State& state, Case c, int threads)
{
    const matrice& a = System(c);
    const int n = a.NbLignes;
    elimination::Spans pattern(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        auto& [first, last] = pattern[static_cast<std::size_t>(i - 1)];
        first = i - 1;
        last = i - 1;
        for (int j = 1; j <= n; ++j)
            if (a.At(i, j) != 0.0) {
                first = std::min<elimination::Index>(first, j - 1);
                last = std::max<elimination::Index>(last, j - 1);
            }
    }
    std::vector<Int32> place(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        place[static_cast<std::size_t>(i)] = i;
    ProfileSystem work;
    work.Size(place, elimination::Reach(pattern));
    Solves(state, a, threads, work, [&] {
        work.Zero();
        for (int i = 1; i <= n; ++i) {
            const auto [first, last] = pattern[static_cast<std::size_t>(i - 1)];
            for (auto j = first; j <= last; ++j)
                work.Add(i, static_cast<Int32>(j + 1), a.At(i, static_cast<Int32>(j + 1)));
            work.Put(i, n + 1, a.At(i, n + 1));
        }
    });
}

void Plain(benchmark::State& state, Case c)
{
    const matrice& a = System(c);
    const int n = a.NbLignes;
    matrice work, x;
    for (auto _ : state) {
        state.PauseTiming();
        work = a;
        x.imatrice(n, 1);
        state.ResumeTiming();
        if (!elimination::PlainResolution(work, x))
            state.SkipWithError("refused");
    }
    state.counters["n"] = n;
}

// OpenBLAS set to `threads`, the threads it then reports kept beside the
// time (an environment that caps it shows there).
void SetThreads(benchmark::State& state, const Lapack* l, int threads)
{
    if (!l->setThreads)
        return;
    l->setThreads(threads);
    if (l->threads)
        state.counters["blas_threads"] = l->threads();
}

void Dense(benchmark::State& state, Case c, const Lapack* l, int threads)
{
    const matrice& a = System(c);
    const int n = a.NbLignes, one = 1;
    SetThreads(state, l, threads);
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
        l->dgesv(&n, &one, k.data(), &n, ipiv.data(), b.data(), &n, &info);
        if (info != 0)
            state.SkipWithError("dgesv failed");
    }
    state.counters["n"] = n;
}

void Banded(benchmark::State& state, Case c, const Lapack* l, int threads)
{
    const matrice& a = System(c);
    const int n = a.NbLignes, one = 1;
    SetThreads(state, l, threads);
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
        l->dgbsv(&n, &kl, &ku, &one, ab.data(), &ldab, ipiv.data(), b.data(), &n, &info);
        if (info != 0)
            state.SkipWithError("dgbsv failed");
    }
    state.counters["n"] = n;
    state.counters["band"] = kl;
}

// The banded Cholesky factorization and solve of the upper band.
void Cholesky(benchmark::State& state, Case c, const Lapack* l, int threads)
{
    const matrice& a = System(c);
    const int n = a.NbLignes, one = 1;
    SetThreads(state, l, threads);
    int kd = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j)
            if (a.At(i, j) != 0.0)
                kd = std::max(kd, j - i);
    const int ldab = kd + 1;
    const char uplo = 'U';
    std::vector<double> ab(std::size_t(ldab) * n), b(static_cast<std::size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        for (int j = 1; j <= n; ++j)
            for (int i = std::max(1, j - kd); i <= j; ++i)
                ab[std::size_t(j - 1) * ldab + (kd + i - j)] = a.At(i, j);
        for (int i = 1; i <= n; ++i)
            b[std::size_t(i - 1)] = a.At(i, n + 1);
        state.ResumeTiming();
        int info = 0;
        l->dpbsv(&uplo, &n, &kd, &one, ab.data(), &ldab, b.data(), &n, &info);
        if (info != 0)
            state.SkipWithError("dpbsv failed");
    }
    state.counters["n"] = n;
    state.counters["band"] = kd;
}

// Milliseconds per solve by benchmark name, the least over repetitions.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
                const std::string name = r.run_name.function_name;
                const double t = r.GetAdjustedRealTime();
                ms[name] = ms.count(name) ? std::min(ms[name], t) : t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string Name(const std::string& method, const Case& c)
{
    return c.family + "/" + method + "/n:" + std::to_string(c.Equations());
}

template <class F>
void Register(const std::string& method, const Case& c, bool quick, F fn)
{
    auto* b = benchmark::RegisterBenchmark(Name(method, c).c_str(), fn);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    if (quick || c.Equations() < 1000)
        b->MinTime(0.3);
    else
        b->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    const int all = AllThreads();
    const std::string one = "-1t", many = "-" + std::to_string(all) + "t";
    const std::vector<Case> frames = {{"frame", 13}, {"frame", 19}, {"frame", 26}, {"frame", 37}, {"frame", 52}};
    const std::vector<Case> denses = {{"dense", 500}, {"dense", 1000}, {"dense", 2000}};
    std::vector<Case> cases = frames;
    cases.insert(cases.end(), denses.begin(), denses.end());
    const Lapack* libs[] = {&Oblas(), &Ref()};
    const std::string libNames[] = {"openblas", "lapack"};
    for (const Case& c : cases) {
        const int n = c.Equations();
        Register("solver" + one, c, true, [c](benchmark::State& s) { Profile(s, c, 1); });
        Register("solver" + many, c, true, [c, all](benchmark::State& s) { Profile(s, c, all); });
        if (n <= 2000)
            Register("plain", c, false, [c](benchmark::State& s) { Plain(s, c); });
        for (int i = 0; i < 2; ++i) {
            const Lapack* l = libs[i];
            // The reference LAPACK runs on one thread only.
            for (const int threads : l->setThreads ? std::vector<int>{1, all} : std::vector<int>{1}) {
                const std::string suffix = l->setThreads ? (threads == 1 ? one : many) : "";
                if (l->dgesv && n <= 4000)
                    Register(libNames[i] + "-dgesv" + suffix, c, false,
                             [c, l, threads](benchmark::State& s) { Dense(s, c, l, threads); });
                if (l->dgbsv)
                    Register(libNames[i] + "-dgbsv" + suffix, c, true,
                             [c, l, threads](benchmark::State& s) { Banded(s, c, l, threads); });
                if (l->dpbsv)
                    Register(libNames[i] + "-dpbsv" + suffix, c, true,
                             [c, l, threads](benchmark::State& s) { Cholesky(s, c, l, threads); });
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    std::printf("OpenBLAS: %s\nreference LAPACK: %s\n", Oblas().dgesv ? Oblas().from.c_str() : "not found",
                Ref().dgesv ? Ref().from.c_str() : "not found");
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // Milliseconds per solve; the plain loop estimated by n^3 where not run.
    const std::string cols[] = {"solver" + one,          "solver" + many,         "plain",
                                "openblas-dpbsv" + one,  "openblas-dpbsv" + many, "lapack-dpbsv",
                                "openblas-dgbsv" + one,  "openblas-dgbsv" + many, "lapack-dgbsv",
                                "openblas-dgesv" + one,  "openblas-dgesv" + many, "lapack-dgesv"};
    std::printf("\nms per solve\n%-6s %5s", "system", "n");
    for (const std::string& h : cols)
        std::printf(" %16s", h.c_str());
    std::printf(" %16s %16s\n", "dpbsv-1t/solver", "dgbsv-1t/solver");
    std::map<std::string, std::pair<int, double>> plainRef;  // family -> largest timed plain loop
    for (const Case& c : cases) {
        const int n = c.Equations();
        std::printf("%-6s %5d", c.family.c_str(), n);
        for (const std::string& m : cols) {
            const auto it = collector.ms.find(Name(m, c));
            char s[40] = "-";
            if (it != collector.ms.end()) {
                std::snprintf(s, sizeof s, "%.2f", it->second);
                if (m == "plain")
                    plainRef[c.family] = {n, it->second};
            } else if (m == "plain" && plainRef.count(c.family)) {
                const auto [n0, t0] = plainRef[c.family];
                std::snprintf(s, sizeof s, "%.0f (est.)", t0 * std::pow(double(n) / n0, 3));
            }
            std::printf(" %16s", s);
        }
        const auto fast = collector.ms.find(Name("solver" + many, c));
        for (const std::string& m : {"openblas-dpbsv" + one, "openblas-dgbsv" + one}) {
            const auto band = collector.ms.find(Name(m, c));
            if (fast != collector.ms.end() && band != collector.ms.end())
                std::printf(" %16.2f", band->second / fast->second);
            else
                std::printf(" %16s", "-");
        }
        std::printf("\n");
    }
    return 0;
}
