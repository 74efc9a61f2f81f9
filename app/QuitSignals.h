#pragma once
// SIGINT and SIGTERM end the run the way closing the window does: the frame loop stops after the
// current frame and the game saves what changed (GameBoot::Shutdown) before the process exits.
// A second signal while that is under way is not caught, so it ends the process at once.
namespace QuitSignals {
void Install();
// A signal has asked the run to end.
bool Requested();
}  // namespace QuitSignals
