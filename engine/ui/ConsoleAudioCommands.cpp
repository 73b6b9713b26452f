/*
 * Adds two commands that read the null audio back end's record: its history of started clips and
 * its list of active ones. Both go through Record, which prints the failure itself, so a handler
 * only has to return false on null. The sounds command remembers how far it has printed;
 * expect-sound ignores that position and searches the whole history.
 */
#include "engine/ui/ConsoleAudioCommands.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/AutomationConsole.h"
#include "engine/ui/ConsoleCall.h"

namespace dw {

namespace {

/// The null back end's record, or null after failing: the device's mixer keeps none.
NullAudioBackend* Record(ConsoleCall& call) {
    AudioSystem* audio = AudioSystem::Current();
    NullAudioBackend* record = audio ? audio->nullBackend() : nullptr;
    if (!record)
        call.Fail("the sounds are played on the audio device, which keeps no record (run headless)");
    return record;
}

}  // namespace

void AddAudioCommands(AutomationConsole& console) {
    // The position lives on the heap because the handler is stored in a std::function, whose
    // copies must share one count. It starts at 0, so the first call prints the full history.
    auto heard = std::make_shared<size_t>(0);
    console.AddCommand("sounds", [heard](ConsoleCall& call) {
        NullAudioBackend* record = Record(call);
        if (!record)
            return false;
        const auto& history = record->history();
        // With 3 entries heard and 5 in the history, entries 3 and 4 are printed. The minimum
        // keeps the start within a history that is shorter than the remembered count.
        for (size_t i = std::min(*heard, history.size()); i < history.size(); ++i) {
            const NullAudioBackend::Played& p = history[i];
            call.out() << "started " << p.clip << " volume " << p.volume << (p.loop ? " looping" : "")
                       << " at " << p.time << " s" << std::endl;
        }
        *heard = history.size();
        for (const NullAudioBackend::Active& a : record->active())
            call.out() << "playing " << a.clip << " volume " << a.volume << " pitch " << a.pitch << std::endl;
        return true;
    });
    console.AddCommand("expect-sound CLIP started|playing|silent", [](ConsoleCall& call) {
        // The three choices form one word of the usage, so the word count cannot catch a wrong
        // one; it is refused here.
        if (call[2] != "started" && call[2] != "playing" && call[2] != "silent")
            return call.Fail("expect-sound takes started, playing or silent");
        NullAudioBackend* record = Record(call);
        if (!record)
            return false;
        // Silent concerns only what is active now: a clip that started and has ended passes.
        if (call[2] == "silent") {
            for (const NullAudioBackend::Active& a : record->active()) {
                if (a.clip == call[1])
                    return call.Fail(call[1] + " is playing (volume " + std::to_string(a.volume) + ")");
            }
            return true;
        }
        // Collects the names that did not match, so that a failure lists what was heard instead,
        // or "nothing".
        std::string seen;
        if (call[2] == "started") {
            for (const NullAudioBackend::Played& p : record->history()) {
                if (p.clip == call[1])
                    return true;
                seen += (seen.empty() ? "" : ", ") + p.clip;
            }
        } else {
            for (const NullAudioBackend::Active& a : record->active()) {
                if (a.clip == call[1])
                    return true;
                seen += (seen.empty() ? "" : ", ") + a.clip;
            }
        }
        return call.Fail(call[1] + " has not " + (call[2] == "started" ? "started" : "been playing") + " (" +
                         call[2] + ": " + (seen.empty() ? "nothing" : seen) + ")");
    });
}

}  // namespace dw
