// Quendarill: linear static analysis of structures by finite elements.
// Documents named on the command line open as by File > Open; there are no options.
#include "app/Capp.h"
#include "core/linear/HugeHeap.h"
#include "core/linear/ThreadHeaps.h"
#include "core/linear/Workers.h"
#include "platform/Process.h"

int main(int argc, char** argv)
{
    PrepareProcess(); // before Qt or the program can write anything
    heap::BackWithHugePages(); // before any thread
    heap::ShareUnderAddressLimit(); // before any thread
    workers::Team::Shared().Ready(workers::SolverThreads()); // the solver's, ready for the first calculation
    Capp app(argc, argv);
    return app.Run();
}
