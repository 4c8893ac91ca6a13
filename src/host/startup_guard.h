// Start-up failure: when the window system cannot be opened or the window cannot be made, the
// program writes "Greska pri pokretanju Kvarelo: " and the reason to its error output and ends
// with exit status 101, showing nothing.
#pragma once

#include <QString>

namespace kvarelo::host {

inline constexpr int kStartUpFailureStatus = 101;

// While it lives, Qt's messages are held back; a fatal one (Qt's own end when no platform
// plugin can be loaded) ends the program as a start-up failure, giving the messages held so far
// as the reason. When the guard ends, the held messages are passed on as usual.
class StartUpGuard {
public:
    StartUpGuard();
    ~StartUpGuard();
    StartUpGuard(const StartUpGuard&) = delete;
    StartUpGuard& operator=(const StartUpGuard&) = delete;
};

// Writes the start-up failure message and ends the program at once.
[[noreturn]] void failStartUp(const QString& reason);

}  // namespace kvarelo::host
