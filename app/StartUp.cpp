#include "app/StartUp.h"

#include "app/Capp.h"
#include "core/CpuAllowance.h"
#include "core/MemoryReadings.h"
#include "core/linear/ThreadHeaps.h"
#include "core/linear/Workers.h"
#include "platform/Process.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdint>
#include <cstdio>
#include <string>

#include <pthread.h>

namespace {

constexpr std::uint64_t kMiB = 1 << 20;
// The address space the program needs beyond what it has mapped at the
// start of main (76 MB) to open its windows and a new document, and what
// a message box needs, with a margin. Measured on Debian's Qt 6.4 under
// Xvfb, with and without openbox (offscreen needs less): File > New works
// from 20 MB and Qt waits for a thread for ever at 18; a box shows from
// 12 MB and Qt waits at 10 (tests/app/run_under_address_limits.sh).
constexpr std::uint64_t kNeed = 32 * kMiB;
constexpr std::uint64_t kNeedForAMessage = 16 * kMiB;
constexpr std::size_t kQtStack = 1 << 20;

// What the limit leaves beyond what is mapped; kNone without a limit.
std::uint64_t AddressRoom(const MemoryReadings& r)
{
    if (r.addressLimit == MemoryReadings::kNone)
        return MemoryReadings::kNone;
    return r.addressLimit > r.mapped ? r.addressLimit - r.mapped : 0;
}

// Sets the stacks of the threads to come.
void SmallThreadStacks()
{
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return;
    if (pthread_attr_setstacksize(&attr, kQtStack) == 0)
        pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
}

std::string Shortage(const MemoryReadings& r)
{
    return "Quendarill cannot start: its address-space limit (ulimit -v) of " + std::to_string(r.addressLimit / kMiB) +
           " MB leaves " + std::to_string(AddressRoom(r) / kMiB) + " MB beyond the " + std::to_string(r.mapped / kMiB) +
           " MB it has mapped at start; it needs " + std::to_string(kNeed / kMiB) + " MB more to open its windows.";
}

} // namespace

int RunProgram(int argc, char** argv, const std::function<void(QApplication&)>& ready)
{
    PrepareProcess(); // before Qt or the program can write anything
    heap::ShareUnderAddressLimit(); // before any thread
    const MemoryReadings r = ReadMemory();
    const std::uint64_t room = AddressRoom(r);
    if (room != MemoryReadings::kNone) {
        SmallThreadStacks(); // before any thread
        if (room < kNeed) {
            const std::string why = Shortage(r);
            std::fprintf(stderr, "%s\n", why.c_str());
            std::fflush(stderr);
            if (room >= kNeedForAMessage) {
                QApplication app(argc, argv);
                if (ready)
                    ready(app);
                QMessageBox::critical(nullptr, QStringLiteral("Quendarill"), QString::fromStdString(why));
            }
            return 1;
        }
    }
    workers::SetMachineThreads(AllowedThreads());
    Capp app(argc, argv);
    if (ready)
        ready(app);
    return app.Run();
}
