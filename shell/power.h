// The power commands of the tray menu: they act at once, without asking, and report nothing.
#pragma once

namespace shell::power {

// Enables the shutdown privilege of this process's token; failures are ignored.
void enableShutdownPrivilege();
void restartComputer();
void shutDownComputer();

// Asks every top-level window to switch the monitors off, from a worker thread; returns at once.
void turnScreenOff();

}  // namespace shell::power
