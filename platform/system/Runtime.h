// The window system's run-time: started once per process before any window or text is drawn.
#pragma once

namespace platform {

// Starts the run-time when it is not running yet (argc/argv as given to main).
void StartRuntime(int& argc, char** argv);
bool RuntimeStarted();

}  // namespace platform
