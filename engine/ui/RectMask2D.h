#pragma once

#include "engine/core/Behaviour.h"

namespace dw {

/// Clips the drawing and the pointer hits of the object's UI descendants to its rectangle
/// (a scroll view's viewport carries one).
class RectMask2D : public Behaviour {
public:
    template <class V>
    void Reflect(V&) {}
};

}  // namespace dw
