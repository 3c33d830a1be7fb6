// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks inside system libraries that the desktop stack keeps for the life of the process are
// not ours: the leak checker skips them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libX11.so\n";
}

// Undefined behaviour stops the test that runs into it, so a report cannot pass unnoticed.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
