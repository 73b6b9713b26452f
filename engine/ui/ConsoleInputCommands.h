#pragma once

namespace dw {

class AutomationConsole;

/// Adds the console's input commands: click, drag, hold, press, release and the script's own
/// fingers touch-down, touch-move and touch-up.
void AddInputCommands(AutomationConsole& console);

}  // namespace dw
