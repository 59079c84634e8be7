#pragma once
// The heap the calculation's work tables come from, backed by huge pages
// and slow to give memory back: a calculation faults a few 2 MB pages in
// place of thousands of 4 kB ones (the first of a process too), and the
// tables it goes through take fewer TLB entries: the first calculation of
// a process of a 24k model runs 10 to 23 % faster for it. Called once,
// early in main, before any thread is started.
namespace heap {

// False when the heap could not be set so (another allocator, a heap that
// cannot grow in place); the program runs on with the heap as it is.
bool BackWithHugePages();

} // namespace heap
