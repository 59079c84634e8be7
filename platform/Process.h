#pragma once
// What the process is set to before Qt starts, first thing in main().
//
// A write past a file-size limit (ulimit -f, a quota) fails with an error
// (EFBIG), which every save reports and survives, instead of ending the
// program with SIGXFSZ and losing the unsaved documents. Qt's own writes at
// start-up (a warning to an error output that is a file) go the same way.
void PrepareProcess();
