#pragma once

namespace dw {

class AutomationConsole;

/// Adds the console's reading and checking commands: text, expect-text, wait-text, expect-active,
/// expect, wait-until and dump.
void AddCheckCommands(AutomationConsole& console);

}  // namespace dw
