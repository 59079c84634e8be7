#pragma once
// The program's start, from main: it either runs or says why it cannot, and
// never waits for ever.
//
// Under an address-space limit (ulimit -v) every thread's stack takes its
// size of the limit up front: 8 MiB by the usual stack limit, for each of
// Qt's threads (the session bus, the painting's) and each worker. When Qt
// cannot start a thread it waits for it all the same, for ever. So under
// such a limit the threads that do not set their own stack get 1 MiB (the
// size Qt has on other systems), the workers set theirs
// (workers::Team::kStackBytes) and start when a calculation first needs
// them, and the program starts only when the limit leaves the address
// space it needs to open its windows and a document; otherwise it says so
// on the error output, and in a message box where the limit leaves room
// for one, and ends with exit code 1.
#include <functional>

class QApplication;

// Runs the program and answers its exit code. `ready`, when given, is
// called once the application is made (the program's Capp, or the bare
// one of the box that says why it cannot start), before it shows anything:
// the start-up test hands it the steps of a user.
int RunProgram(int argc, char** argv, const std::function<void(QApplication&)>& ready = {});
