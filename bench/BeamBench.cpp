// Whole calculation of a space frame under self-weight: 2 x 2 bays, five
// storeys, 105 beams, every one cut into ten sub-elements (999 nodes, 5,940
// unknowns), with distributed loads on the floor beams and wind at each floor.
#include "core/CpuAllowance.h"
#include "core/Module1.h"
#include "core/linear/Workers.h"
#include "elements/beam/Poutre3D.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two bays each way give 3 node lines per axis, so each of the 6 levels (ground plus five storeys)
// has 9 nodes.
constexpr int kBays = 2, kStoreys = 5;
constexpr double kBay = 6000, kStorey = 3500;

std::shared_ptr<Poutre3D> SpaceFrame()
{
    Module1::PrefUniteF = std::string("N");
    Module1::PrefUniteLg = std::string("mm");
    auto m = std::make_shared<Poutre3D>();
    m->iElemFin();

    const int side = kBays + 1;
    // Node numbers are 1-based, i fastest, then k, then level: node(2, 2, 1) = 1 + 2 + 3 * (2 + 3
    // * 1) = 18.
    const auto node = [&](int i, int k, int level) { return 1 + i + side * (k + side * level); };
    std::vector<std::vector<double>> nodes, elems, loads, supports, frep;
    for (int level = 0; level <= kStoreys; ++level)
        for (int k = 0; k < side; ++k)
            for (int i = 0; i < side; ++i)
                nodes.push_back({i * kBay, level * kStorey, k * kBay, 0});
    const std::vector<double> column = {210000, 81000, 12000, 1.2e8, 1.2e8, 150, 150, 150, 7.85};
    const std::vector<double> girder = {210000, 81000, 8000, 2.0e7, 1.5e8, 200, 250, 100, 7.85};
    // Each element row is the two node numbers and the 9 section values (11 columns), padded with
    // zeros to 13.
    const auto add = [&](int a, int b, const std::vector<double>& section) {
        std::vector<double> row = {double(a), double(b)};
        row.insert(row.end(), section.begin(), section.end());
        row.resize(13, 0.0);
        elems.push_back(row);
    };
    // Per storey, 9 columns and 12 girders (6 along i, 6 along k) make 21 beams, 105 over the five
    // storeys.
    for (int level = 1; level <= kStoreys; ++level) {
        for (int k = 0; k < side; ++k)
            for (int i = 0; i < side; ++i)
                add(node(i, k, level - 1), node(i, k, level), column);
        for (int k = 0; k < side; ++k)
            for (int i = 0; i < kBays; ++i) {
                add(node(i, k, level), node(i + 1, k, level), girder);
                // Read after add, elems.size() is the 1-based number of the girder just added, so
                // the distributed load lands on it; moving this above add would load the previous
                // element.
                frep.push_back({double(elems.size()), 0, -20, 0, 0, 0, 0});
                // Swapping k and i in node() turns the same loop into the girders along the k
                // axis.
                add(node(k, i, level), node(k, i + 1, level), girder);
                frep.push_back({double(elems.size()), 0, -20, 0, 0, 0, 0});
            }
        // One corner node per floor takes the wind, growing with height: 15000 at level 1 up to
        // 75000 at level 5.
        loads.push_back({double(node(0, 0, level)), 15000.0 * level, 0, 5000, 0, 0, 0});
    }
    for (int k = 0; k < side; ++k)
        for (int i = 0; i < side; ++i)
            supports.push_back({double(node(i, k, 0)), 1, 1, 1, 1, 1, 1});

    // Each table is sized to the rows given and keeps its own column count; its 1-based row count
    // is returned for the user counts.
    const auto fill = [](cArray& t, const std::vector<std::vector<double>>& rows) {
        t.iArray(static_cast<Int32>(rows.size()), t.NbColonnes);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                t.Put(static_cast<Int32>(r + 1), static_cast<Int32>(c + 1), rows[r][c]);
        return static_cast<Int32>(rows.size());
    };
    m->NNTu = fill(*m->cCORGu, nodes);
    m->NELTu = fill(*m->cCONECu, elems);
    m->NFEXTu = fill(*m->cFEXTu, loads);
    m->NFREPu = fill(*m->cFREPu, frep);
    m->NREACu = fill(*m->cREACu, supports);
    m->Pesanteur = 1.0;
    return m;
}

void BM_SpaceFrameUnderSelfWeight(benchmark::State& state)
{
    // The model is built once, outside the timed loop, so every iteration times only
    // CalculSysteme.
    auto m = SpaceFrame();
    for (auto _ : state) {
        m->CalculSysteme();
        if (!m->bCalcul)
            state.SkipWithError("the frame did not solve");
    }
    state.counters["beams"] = m->NELTu;
    state.counters["unknowns"] = m->cUNO->NbLignes;
}

} // namespace

BENCHMARK(BM_SpaceFrameUnderSelfWeight)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Threads are set before any benchmark runs, so every calculation uses the same allowance.
    workers::SetMachineThreads(AllowedThreads());  // as the program does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
