#pragma once
// The vector width the solver's kernels run in (SolverKernels.cpp): the
// widest the machine has, or the one the environment variable
// QND_KERNEL_WIDTH names (plain, avx2 or avx512) when the machine has it,
// so that every width can be tested on one machine. Read once, when a
// kernel first runs; a value that names no width is said then on stderr,
// and the widest runs. The results are the same to the bit in every width.
#include <string>

namespace elimination::kernels {

enum class Width { Plain, Avx2, Avx512 };

// The width in use.
Width KernelWidth();

// The width QND_KERNEL_WIDTH names; false when it is unset or names none.
bool AskedWidth(Width& asked);

// The value of QND_KERNEL_WIDTH when it names no width; null when it is
// unset, empty or names one.
const char* UnknownWidth();

// What the machine lacks to run a width; empty when it runs it.
std::string Lacks(Width w);

const char* NameOf(Width w);

} // namespace elimination::kernels
