// Whole calculations (CalculSysteme) of generated models of each family at
// about 8,000 and 24,000 equations, with the solver's own time (between the
// wait cursor it sets and clears, in the same run), the peak resident memory
// of the calculation (VmHWM, reset before it), its minor page faults, how far
// its reactions are from balancing its loads and the time of the result
// tables. Also the same structures numbered well and badly (a strip along
// and across, meshes in row order and shuffled), a 3-D storey frame as
// narrow as the plane mesh, calculations on machines of a set memory (one
// refused), a recalculation of the same model, the data checks of the
// 51,319-bar lattice, and (with --huge) a plane mesh of about 50,000
// equations on a machine of 4 GB. The heap is the program's (huge pages),
// or with --default-heap the C library's as it comes.
#include "core/Codes.h"
#include "core/HugeHeap.h"
#include "core/MachineMemory.h"
#include "core/Module1.h"
#include "core/ThreadHeaps.h"
#include "core/TableBuild.h"
#include "core/UiServices.h"
#include "core/Workers.h"
#include "elements/beam/Poutre2D.h"
#include "elements/beam/Poutre3D.h"
#include "elements/plane/ContPlane.h"
#include "elements/plate/FlexPlaque.h"
#include "elements/truss/Barre3D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
using Rows = std::vector<std::vector<double>>;

struct Tables {
    Rows nodes, elems, loads, supports;
};

// The solver sets the wait cursor while it runs: that span is its own time.
class TimingUi : public UiServices {
public:
    double solver = 0.0;
    std::string message;

    void Beep() override {}
    void MessageBox(const std::string& text) override { message = text; }
    void SetWaitCursor(bool wait) override
    {
        if (wait)
            start_ = Clock::now();
        else
            solver += std::chrono::duration<double>(Clock::now() - start_).count();
    }
    void ProgressShow() override {}
    void ProgressText(const std::string&) override {}
    void ProgressRefresh() override {}
    void ProgressHide() override {}
    char DecimalSeparator() const override { return '.'; }

private:
    Clock::time_point start_;
};

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

template <class Model>
std::shared_ptr<ElemFin> Build(const Tables& t)
{
    Module1::PrefUniteF = std::string("N");
    Module1::PrefUniteLg = std::string("mm");
    auto m = std::make_shared<Model>();
    m->iElemFin();
    const auto fill = [](cArray& a, const Rows& rows) {
        a.iArray(static_cast<Int32>(rows.size()), a.NbColonnes);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                a.Put(static_cast<Int32>(r + 1), static_cast<Int32>(c + 1), rows[r][c]);
        return static_cast<Int32>(rows.size());
    };
    m->NNTu = fill(*m->cCORGu, t.nodes);
    m->NELTu = fill(*m->cCONECu, t.elems);
    m->NFEXTu = fill(*m->cFEXTu, t.loads);
    m->NFREPu = 0;
    m->NREACu = fill(*m->cREACu, t.supports);
    m->Pesanteur = 0.0;
    m->PrefVerifData = 1;
    return m;
}

long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

enum class Numbering { Rows, Columns, Shuffled };

// Plane-stress mesh of nx x ny cells (TriangleMesh), bottom row fixed, loads
// along the top; nodes numbered row by row, column by column or at random.
std::shared_ptr<ElemFin> PlaneMesh(int nx, int ny, Numbering how = Numbering::Rows)
{
    const UserTables mesh = TriangleMesh(nx, ny, 10);
    // number[k]: the user number given to the mesh's node k + 1.
    std::vector<double> number(mesh.nodes.size());
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            number[static_cast<std::size_t>(i + (nx + 1) * j)] = how == Numbering::Columns ? 1 + j + (ny + 1) * i
                                                                                           : 1 + i + (nx + 1) * j;
    if (how == Numbering::Shuffled)
        std::shuffle(number.begin(), number.end(), std::mt19937(28));
    const auto renumber = [&](double k) { return number[static_cast<std::size_t>(k) - 1]; };
    Tables t;
    t.nodes.resize(number.size());
    for (std::size_t k = 0; k < number.size(); ++k)
        t.nodes[static_cast<std::size_t>(number[k]) - 1] = mesh.nodes[k];
    for (const auto& e : mesh.elements)
        t.elems.push_back({renumber(e[0]), renumber(e[1]), renumber(e[2])});
    for (const auto& s : mesh.supports)
        t.supports.push_back({renumber(s[0]), s[1], s[2]});
    for (int i = 0; i <= nx; ++i)
        t.loads.push_back({number[static_cast<std::size_t>(i + (nx + 1) * ny)], 100.0 + i, -50.0});
    return Build<ContPlane>(t);
}

std::shared_ptr<ElemFin> PlaneMesh(int n) { return PlaneMesh(n, n); }

// Plate of (n-1) x (n-1) square rectangles, clamped along y = 0, loads on the far edge.
std::shared_ptr<ElemFin> PlateMesh(int n)
{
    Tables t;
    const auto node = [&](int i, int j) { return double(1 + j + n * i); };  // columns of nodes along y
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            t.nodes.push_back({100.0 * i, 100.0 * j, 0.0});
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j + 1 < n; ++j)
            t.elems.push_back({node(i, j), node(i, j + 1), node(i + 1, j), node(i + 1, j + 1)});
    for (int i = 0; i < n; ++i) {
        t.supports.push_back({node(i, 0), 1, 1, 1});
        t.loads.push_back({node(i, n - 1), 0.0, 0.0, -100.0});
    }
    return Build<FlexPlaque>(t);
}

// Plane frame grid of m x m nodes, bottom row fixed, a sway load at every node of the top.
std::shared_ptr<ElemFin> FrameGrid(int m)
{
    Tables t;
    const auto node = [&](int i, int j) { return double(1 + i + m * j); };
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            t.nodes.push_back({3000.0 * i, 3000.0 * j, 0.0});
    const std::vector<double> section = {210000, 5000, 8e7, 150, 7.85, 0};
    const auto add = [&](double a, double b) {
        std::vector<double> row = {a, b};
        row.insert(row.end(), section.begin(), section.end());
        t.elems.push_back(row);
    };
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i) {
            if (i + 1 < m)
                add(node(i, j), node(i + 1, j));
            if (j + 1 < m)
                add(node(i, j), node(i, j + 1));
        }
    for (int i = 0; i < m; ++i) {
        t.supports.push_back({node(i, 0), 1, 1, 1});
        t.loads.push_back({node(i, m - 1), 1000.0, -5000.0, 0.0});
    }
    return Build<Poutre2D>(t);
}

// Space frame of a x b columns and s storeys, fixed at the ground.
std::shared_ptr<ElemFin> StoreyFrame(int a, int b, int s)
{
    Tables t;
    const auto node = [&](int i, int k, int level) { return double(1 + i + a * (k + b * level)); };
    for (int level = 0; level <= s; ++level)
        for (int k = 0; k < b; ++k)
            for (int i = 0; i < a; ++i)
                t.nodes.push_back({6000.0 * i, 3500.0 * level, 6000.0 * k, 0});
    const std::vector<double> column = {210000, 81000, 12000, 1.2e8, 1.2e8, 150, 150, 150, 7.85};
    const std::vector<double> girder = {210000, 81000, 8000, 2.0e7, 1.5e8, 200, 250, 100, 7.85};
    const auto add = [&](double p, double q, const std::vector<double>& section) {
        std::vector<double> row = {p, q};
        row.insert(row.end(), section.begin(), section.end());
        row.resize(13, 0.0);
        t.elems.push_back(row);
    };
    for (int level = 1; level <= s; ++level) {
        for (int k = 0; k < b; ++k)
            for (int i = 0; i < a; ++i) {
                add(node(i, k, level - 1), node(i, k, level), column);
                if (i + 1 < a)
                    add(node(i, k, level), node(i + 1, k, level), girder);
                if (k + 1 < b)
                    add(node(i, k, level), node(i, k + 1, level), girder);
            }
        t.loads.push_back({node(0, 0, level), 15000.0 * level, -1000, 5000, 0, 0, 0});
    }
    for (int k = 0; k < b; ++k)
        for (int i = 0; i < a; ++i)
            t.supports.push_back({node(i, k, 0), 1, 1, 1, 1, 1, 1});
    return Build<Poutre3D>(t);
}

// Space truss on an n x n x levels lattice of nodes, every cube cut into six
// tetrahedra (bars along e1, e2, e3, e1+e2, e1+e3, e2+e3, e1+e2+e3), bottom fixed.
std::shared_ptr<ElemFin> TrussLattice(int n, int levels)
{
    Tables t;
    const auto node = [&](int i, int j, int k) { return double(1 + i + n * (j + n * k)); };
    for (int k = 0; k < levels; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                t.nodes.push_back({1000.0 * i, 1000.0 * j, 1000.0 * k});
    const int steps[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int k = 0; k < levels; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                for (const auto& s : steps)
                    if (i + s[0] < n && j + s[1] < n && k + s[2] < levels)
                        t.elems.push_back({node(i, j, k), node(i + s[0], j + s[1], k + s[2]), 210000, 500, 7.85});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            t.supports.push_back({node(i, j, 0), 1, 1, 1});
            t.loads.push_back({node(i, j, levels - 1), 100.0, 50.0, -1000.0});
        }
    return Build<Barre3D>(t);
}

struct Family {
    const char* name;
    std::function<std::shared_ptr<ElemFin>(bool big)> make;
};

const Family kFamilies[] = {
    {"plane", [](bool big) { return PlaneMesh(big ? 110 : 63); }},
    {"plate", [](bool big) { return PlateMesh(big ? 90 : 52); }},
    {"frame2d", [](bool big) { return FrameGrid(big ? 90 : 52); }},
    {"frame3d", [](bool big) { return big ? StoreyFrame(10, 20, 20) : StoreyFrame(10, 10, 13); }},
    {"truss3d", [](bool big) { return TrussLattice(20, big ? 20 : 8); }},
};

// Largest |sum of reactions + sum of loads| over the force directions d of a
// model's calculation tables, relative to the largest sum of loads.
double Imbalance(ElemFin& m, Int32 dFirst, Int32 dLast)
{
    double worst = 0.0, scale = 0.0;
    for (Int32 d = dFirst; d <= dLast; ++d) {
        double loads = 0.0, reactions = 0.0;
        for (Int32 r = 1; r <= m.NFEXT; ++r)
            loads += m.cFEXT->Get(r, d + 1);
        for (Int32 r = 1; r <= m.NREAC; ++r)
            reactions += m.SupportReaction(ToInt32(m.cREAC->Get(r, 1)), d);
        worst = std::max(worst, std::fabs(reactions + loads));
        scale = std::max(scale, std::fabs(loads));
    }
    return worst / scale;
}

// The imbalance of the directions in which a model's supports carry forces.
double ForceImbalance(ElemFin& m)
{
    switch (m.TypePb) {
    case TypeCode::Truss3D:
    case TypeCode::Frame3D: return Imbalance(m, 1, 3);
    case TypeCode::Plate: return Imbalance(m, 3, 3);
    default: return Imbalance(m, 1, 2);
    }
}

// One calculation, its minor page faults in faults. A refused one (a
// machine short of memory) ends its case, reported as skipped with the
// message: the loop must be left at once, and the timer left alone.
bool Calculate(benchmark::State& state, ElemFin& m, TimingUi& ui, long& faults)
{
    ui.solver = 0.0;
    ResetPeak();
    const long before = MinorFaults();
    m.CalculSysteme();
    faults = MinorFaults() - before;
    if (!m.bCalcul)
        state.SkipWithError(("refused: " + ui.message).c_str());
    return m.bCalcul;
}

void BM_Calculation(benchmark::State& state, const std::function<std::shared_ptr<ElemFin>()>& make)
{
    TimingUi ui;
    UiServices* previous = SetUi(&ui);
    auto m = make();
    double whole = 0.0, results = 0.0;
    long faults = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!Calculate(state, *m, ui, faults))
            break;
        whole = std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        const auto r0 = Clock::now();
        m->Deplacements();
        m->Contraintes();
        m->Reactions();
        results = std::chrono::duration<double>(Clock::now() - r0).count();
        state.ResumeTiming();
    }
    if (!m->bCalcul) {
        SetUi(previous);
        return;
    }
    state.counters["equations"] = m->cUNO->NbLignes;
    state.counters["solver_s"] = ui.solver;
    state.counters["whole/solver"] = whole / ui.solver;
    state.counters["peak_MB"] = PeakMB();
    state.counters["minflt"] = static_cast<double>(faults);
    state.counters["imbalance"] = m->bCalcul ? ForceImbalance(*m) : -1.0;
    state.counters["results_s"] = results;
    SetUi(previous);
}

// The same structure numbered well and badly, and a storey frame as narrow
// as the 24k plane mesh.
const std::pair<const char*, std::function<std::shared_ptr<ElemFin>()>> kNumberings[] = {
    {"strip/600x20/across", [] { return PlaneMesh(600, 20, Numbering::Columns); }},
    {"strip/600x20/along", [] { return PlaneMesh(600, 20, Numbering::Rows); }},
    {"mesh/70x70/rows", [] { return PlaneMesh(70, 70, Numbering::Rows); }},
    {"mesh/70x70/shuffled", [] { return PlaneMesh(70, 70, Numbering::Shuffled); }},
    {"mesh/99x100/rows", [] { return PlaneMesh(99, 100, Numbering::Rows); }},
    {"mesh/99x100/shuffled", [] { return PlaneMesh(99, 100, Numbering::Shuffled); }},
    {"frame3d/6x6x110", [] { return StoreyFrame(6, 6, 110); }},
};

// The calculation on a machine of the memory given: done, or refused at
// once with the memory message and nothing large written.
void BM_Machine(benchmark::State& state, int n, std::uint64_t bytes, bool fits)
{
    TimingUi ui;
    UiServices* previous = SetUi(&ui);
    auto m = PlaneMesh(n);
    SetMachineMemory(bytes);
    for (auto _ : state) {
        ui.message.clear();
        ResetPeak();
        m->CalculSysteme();
        if (m->bCalcul != fits) {
            state.SkipWithError(("unexpected: " + ui.message).c_str());
            break;
        }
    }
    SetMachineMemory(0);
    state.counters["machine_MB"] = static_cast<double>(bytes >> 20);
    state.counters["refused"] = m->bCalcul ? 0 : 1;
    state.counters["peak_MB"] = PeakMB();
    SetUi(previous);
}

// A second calculation of the same model: the peak over both against the first.
void BM_Recalculation(benchmark::State& state, const Family& f, bool big)
{
    TimingUi ui;
    UiServices* previous = SetUi(&ui);
    auto m = f.make(big);
    double first = 0.0, both = 0.0;
    long faults = 0;
    for (auto _ : state) {
        if (!Calculate(state, *m, ui, faults))
            break;
        first = PeakMB();
        m->CalculSysteme();
        both = PeakMB();
    }
    state.counters["equations"] = m->cUNO->NbLignes;
    state.counters["peak_first_MB"] = first;
    state.counters["peak_both_MB"] = both;
    SetUi(previous);
}

void BM_LatticeChecks(benchmark::State& state)
{
    TimingUi ui;
    UiServices* previous = SetUi(&ui);
    auto m = TrussLattice(20, 20);
    for (auto _ : state)
        if (!m->VerifElem())
            state.SkipWithError("the lattice was refused");
    state.counters["bars"] = m->NELTu;
    SetUi(previous);
}

void BM_HugePlane(benchmark::State& state)
{
    TimingUi ui;
    UiServices* previous = SetUi(&ui);
    auto m = PlaneMesh(157);
    SetMachineMemory(std::uint64_t(4) << 30);
    long faults = 0;
    for (auto _ : state)
        if (!Calculate(state, *m, ui, faults))
            break;
    SetMachineMemory(0);
    state.counters["equations"] = m->cUNO->NbLignes;
    state.counters["solver_s"] = ui.solver;
    state.counters["peak_MB"] = PeakMB();
    state.counters["imbalance"] = m->bCalcul ? Imbalance(*m, 1, 2) : -1.0;
    SetUi(previous);
}

} // namespace

int main(int argc, char** argv)
{
    bool huge = false, defaultHeap = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--huge") == 0)
            huge = true;
        else if (std::strcmp(argv[i], "--default-heap") == 0)
            defaultHeap = true;
        else
            args.push_back(argv[i]);
    }
    if (!defaultHeap)
        heap::BackWithHugePages();  // as the program does
    heap::ShareUnderAddressLimit();  // as the program does
    workers::Team::Shared().Ready(workers::SolverThreads());  // as the program does
    const auto once = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime(); };
    for (const Family& f : kFamilies)
        for (bool big : {false, true}) {
            const std::string size = big ? "/24k" : "/8k";
            once(benchmark::RegisterBenchmark(("calc/" + std::string(f.name) + size).c_str(), BM_Calculation,
                                              [&f, big] { return f.make(big); }));
        }
    for (const auto& [name, make] : kNumberings)
        once(benchmark::RegisterBenchmark(("calc/" + std::string(name)).c_str(), BM_Calculation, make));
    once(benchmark::RegisterBenchmark("machine/plane/24k/2GB", BM_Machine, 110, std::uint64_t(2) << 30, true));
    once(benchmark::RegisterBenchmark("machine/plane/50k/256MB", BM_Machine, 157, std::uint64_t(256) << 20, false));
    for (const Family& f : kFamilies)
        for (bool big : {false, true}) {
            const std::string size = big ? "/24k" : "/8k";
            benchmark::RegisterBenchmark(("recalc/" + std::string(f.name) + size).c_str(), BM_Recalculation, f, big)
                ->Unit(benchmark::kSecond)
                ->Iterations(1)
                ->UseRealTime();
        }
    benchmark::RegisterBenchmark("checks/truss3d/51319bars", BM_LatticeChecks)->Unit(benchmark::kMillisecond);
    if (huge)
        benchmark::RegisterBenchmark("huge/plane/50k", BM_HugePlane)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
