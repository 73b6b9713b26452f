/*
 * Numbers the GL contexts as they are made and, in debug builds, empties the GL error queue into
 * the log.
 */
#include "engine/render/GlContext.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Debug.h"

namespace dw {

void GlContext::MarkCreated() {
    alive_ = true;
    // The first context gets 1, leaving 0 for none; a new number disowns names from earlier
    // contexts.
    ++generation_;
}

bool GlContext::CheckErrors(const char* where) {
#ifdef NDEBUG
    (void)where;
    return true;
#else
    if (!alive_)
        return true;
    bool clean = true;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", error);
        Debug::LogError(std::string("GL error ") + code + " in " + where);
        clean = false;
    }
    return clean;
#endif
}

}  // namespace dw
