/*
 * Turns SIGINT and SIGTERM into a flag that the frame loop polls through Requested, since a signal
 * handler may do little more than set one.
 */
#include "app/QuitSignals.h"

#include <csignal>

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#endif

namespace {
// A handler may write a volatile sig_atomic_t while the interrupted code reads it.
volatile std::sig_atomic_t g_requested = 0;

extern "C" void OnQuitSignal(int) {
    g_requested = 1;
}
}  // namespace

void QuitSignals::Install() {
#if defined(__unix__) || defined(__APPLE__)
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the first signal asks; a second one ends the process
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#else
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
#endif
}

bool QuitSignals::Requested() {
    return g_requested != 0;
}
