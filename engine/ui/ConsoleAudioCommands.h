#pragma once

namespace dw {

class AutomationConsole;

/// Adds the console's listening commands: sounds (what started since the last call and what plays
/// now, with volumes and pitches) and expect-sound (a clip started, playing or silent).
void AddAudioCommands(AutomationConsole& console);

}  // namespace dw
