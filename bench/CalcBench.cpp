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
// equations on a machine of 4 GB.
#include "CalcModels.h"
#include "core/Codes.h"
#include "core/CpuAllowance.h"
#include "core/MachineMemory.h"
#include "core/OutOfMemory.h"
#include "core/linear/ThreadHeaps.h"
#include "core/UiServices.h"
#include "core/linear/Workers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace calcmodels;
using Clock = std::chrono::steady_clock;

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

long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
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

// The calculation on a machine of the memory given: computed, or refused
// for memory by the count SizeSystem takes before the system is made. A
// case that goes the other way ends with an error saying which way.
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
        std::string wrong;
        if (fits && !m->bCalcul)
            wrong = "expected computed, refused: " + ui.message;
        else if (!fits && m->bCalcul)
            wrong = "expected refused for memory, but computed (peak " + std::to_string(std::lround(PeakMB())) + " MB)";
        else if (!fits && ui.message != kMemoryInsufficient)
            wrong = "expected refused for memory, refused: " + ui.message;
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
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

// Google Benchmark's help, then this program's own flags.
void PrintHelp()
{
    benchmark::PrintDefaultHelp();
    std::printf("          [--huge]  adds a plane mesh of 49,612 equations on a machine of 4 GB\n");
}

} // namespace

int main(int argc, char** argv)
{
    bool huge = false;
    static char help[] = "--help";  // -h as well
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--huge") == 0)
            huge = true;
        else if (std::strcmp(argv[i], "-h") == 0)
            args.push_back(help);
        else
            args.push_back(argv[i]);
    }
    heap::ShareUnderAddressLimit();  // as the program does
    workers::SetMachineThreads(AllowedThreads());  // as the program does
    workers::Team::Shared().Ready(workers::SolverThreads());  // not timed in the first calculation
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
    // By the count taken before the system is made the 49,612-equation mesh
    // needs 104 MB (computed, it peaks at 106) and the 24k mesh 43 MB: a
    // machine of 64 MB, well between them, refuses the one and would hold
    // the other.
    once(benchmark::RegisterBenchmark("machine/plane/50k/64MB", BM_Machine, 157, std::uint64_t(64) << 20, false));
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
    benchmark::Initialize(&n, args.data(), PrintHelp);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
