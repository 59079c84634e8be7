/*
 * Ignores SIGXFSZ, so oversized writes fail instead of ending the process.
 */
#include "platform/Process.h"

#include <csignal>

void PrepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }
