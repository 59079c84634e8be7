#pragma once
// Random steel frames through the calculation's system (PivotRatios --sweep):
// standing frames in millimetres with self-weight, and frames as mechanisms
// (FrameModels.h's RandomFrame) drawn at a random scale of 0.1 to 1,000, in
// a random length unit, each in a numbering of its own, the data checks off.
// Counts the standing frames refused and the mechanisms computed, and
// prints per model the pivot ratio the rule judged: for a refused model the
// pivot refused over its motion ("floor": a pivot under 1e-18), for a
// computed one the smallest such ratio (- when no pivot was small enough to
// be judged); "x q": the solution refused, its energy/size q.
#include "core/Module1.h"
#include "elements/FrameModels.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace framesweep {

// measured(ElemFin&) answers what PivotRatios' Measured does: solved,
// equations, floor, judged and leastOfMotion, and bySolution and quotient: the
// solution refused, every pivot passed, and its energy over its size.
template <class Measured>
int Run(Measured measured, unsigned standing, unsigned mechanisms)
{
    using namespace framemodels;
    std::printf("%-10s %6s %-5s %-4s %9s %9s  %-7s %s\n", "frame", "seed", "kind", "unit", "scale", "equations",
                "verdict", "pivot/motion");
    unsigned refused = 0, computed = 0;
    std::string refusedSeeds, computedSeeds;
    for (int pass = 0; pass < 2; ++pass) {
        const bool mechanism = pass == 1;
        for (unsigned seed = 1; seed <= (mechanism ? mechanisms : standing); ++seed) {
            Frame f = RandomFrame(seed, mechanism);
            // Mechanisms drawn 0.1 to 1,000 times their size, the sections as they are.
            std::mt19937 random(seed);
            const double stretch = mechanism ? std::pow(10.0, std::uniform_real_distribution<double>(-1, 3)(random)) : 1.0;
            for (auto& x : f.model.nodes)
                for (double& c : x)
                    c *= stretch;
            const Unit u = mechanism ? static_cast<Unit>(seed % 4) : Unit::mm;
            Module1::PrefUniteF = std::string("N");
            Module1::PrefUniteLg = LengthName(u);
            ElemFinRef m = gridmodels::Made(Renumbered(InUnit(f.model, u), seed));
            const auto r = measured(*m);
            const bool wrong = r.solved == mechanism;
            if (wrong && mechanism) {
                ++computed;
                computedSeeds += " " + std::to_string(seed);
            } else if (wrong) {
                ++refused;
                refusedSeeds += " " + std::to_string(seed);
            }
            char ratio[48] = "-";
            if (r.floor)
                std::snprintf(ratio, sizeof ratio, "floor");
            else if (r.judged > 0)
                std::snprintf(ratio, sizeof ratio, "%.2e", r.leastOfMotion);
            if (r.bySolution)
                std::snprintf(ratio + std::strlen(ratio), sizeof ratio - std::strlen(ratio), ", x %.1e", r.quotient);
            std::printf("%-10s %6u %-5s %-4s %9.3g %9d  %-7s %s%s\n", mechanism ? "mechanism" : "standing", seed,
                        f.model.type == TypeCode::Frame3D ? "3-D" : "2-D", LengthName(u).c_str(), stretch,
                        r.equations, r.solved ? "C" : "R", ratio, wrong ? "  (wrong)" : "");
            std::fflush(stdout);
        }
    }
    std::printf("\nstanding frames refused: %u of %u%s\n", refused, standing,
                refusedSeeds.empty() ? "" : (" (seeds" + refusedSeeds + ")").c_str());
    std::printf("mechanisms computed: %u of %u%s\n", computed, mechanisms,
                computedSeeds.empty() ? "" : (" (seeds" + computedSeeds + ")").c_str());
    Module1::PrefUniteLg = std::string("mm");
    return 0;
}

} // namespace framesweep
