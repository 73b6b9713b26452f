/*
 * Shares one SDL event source, built on the first call.
 */
#include "engine/core/PlatformEvents.h"

namespace dw {

Event<const SDL_Event&>& PlatformEvents() {
    static Event<const SDL_Event&> events;
    return events;
}

}  // namespace dw
