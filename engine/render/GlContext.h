#pragma once

#include <cstdint>

namespace dw {

/// The process-wide state of the OpenGL ES context: whether one is current and which one. GPU
/// objects remember the generation they were made in, so objects that outlive a context (assets
/// stay cached across engines) are remade instead of touching dead names.
class GlContext {
public:
    /// True while a GL ES 3 context is current on the main thread.
    static bool Alive() { return alive_; }
    /// Counts contexts made in this process; 0 while none has been made.
    static uint32_t Generation() { return generation_; }
    /// True when a GPU name made in `generation` still belongs to the live context.
    static bool Owns(uint32_t generation) { return alive_ && generation != 0 && generation == generation_; }
    /// The window module: a new context is current.
    static void MarkCreated();
    /// The window module: the context is about to go.
    static void MarkDestroyed() { alive_ = false; }
    /// In debug builds, logs every pending GL error with `where`; returns false when there was one.
    static bool CheckErrors(const char* where);

private:
    static inline bool alive_ = false;
    static inline uint32_t generation_ = 0;
};

}  // namespace dw
