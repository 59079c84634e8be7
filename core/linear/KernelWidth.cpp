/*
 * Chooses once the vector width for the solver's kernels. Runs tests the CPU features of each
 * width. Choose takes the widest width that runs, warns on stderr when QND_KERNEL_WIDTH names no
 * width, and prefers the named width when it runs. KernelWidth keeps the choice in a
 * function-local static, so the check and the warning happen only on the first call. AskedWidth
 * and UnknownWidth read the variable anew on every call.
 */
#include "core/linear/KernelWidth.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace elimination::kernels {

namespace {

// Ordered from narrowest to widest, so the last width that runs in Choose's loop is the widest.
constexpr Width kWidths[] = {Width::Plain, Width::Avx2, Width::Avx512};

// The features of x86-64-v3 and v4 that the compilers' own switches (arch=)
// turn on with them.
bool Runs(Width w)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The CPU feature data is initialised before it is queried.
    __builtin_cpu_init();
    const bool v3 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                    __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    switch (w) {
    case Width::Plain: return true;
    case Width::Avx2: return v3;
    case Width::Avx512:
        return v3 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl");
    }
    return false;
#else
    return w == Width::Plain;
#endif
}

Width Choose()
{
    Width w = Width::Plain;
    for (Width v : kWidths)
        if (Runs(v))
            w = v;
    // A typo would otherwise run the widest width unnoticed, in a run meant
    // to test another.
    if (const char* value = UnknownWidth()) {
        std::fprintf(stderr,
                     "QND_KERNEL_WIDTH=%s names no kernel width (plain, avx2 or avx512): the solver runs in the "
                     "widest this machine has, %s.\n",
                     value, NameOf(w));
        std::fflush(stderr);
    }
    Width asked;
    // A named width the machine cannot run falls back to the widest without a message: avx512
    // asked on an AVX2-only machine gives avx2.
    return AskedWidth(asked) && Runs(asked) ? asked : w;
}

} // namespace

Width KernelWidth()
{
    // Thread-safe initialisation of the static makes Choose run exactly once, even when several
    // kernels start together.
    static const Width chosen = Choose();
    return chosen;
}

bool AskedWidth(Width& asked)
{
    const char* name = std::getenv("QND_KERNEL_WIDTH");
    for (Width w : kWidths)
        if (name != nullptr && std::strcmp(name, NameOf(w)) == 0) {
            asked = w;
            return true;
        }
    return false;
}

const char* UnknownWidth()
{
    const char* value = std::getenv("QND_KERNEL_WIDTH");
    Width w;
    // An empty value counts as unset and draws no warning.
    return value != nullptr && *value != '\0' && !AskedWidth(w) ? value : nullptr;
}

std::string Lacks(Width w)
{
    if (Runs(w))
        return {};
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // Plain always runs on x86-64, so only avx2 and avx512 reach here.
    return std::string("this machine has no ") + (w == Width::Avx512 ? "AVX-512 (x86-64-v4)" : "AVX2 (x86-64-v3)");
#else
    return std::string("the ") + NameOf(w) + " kernels are built for x86-64 only";
#endif
}

const char* NameOf(Width w)
{
    switch (w) {
    case Width::Plain: return "plain";
    case Width::Avx2: return "avx2";
    case Width::Avx512: return "avx512";
    }
    return "?";
}

} // namespace elimination::kernels
