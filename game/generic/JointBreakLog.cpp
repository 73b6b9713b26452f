#include "game/generic/JointBreakLog.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Velmora::Dentwork::Generic {

namespace {

// Whole newtons, the way a "0" number format writes them: nearest, halves away from zero.
std::string WholeNumber(float value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    long long rounded = std::llround(static_cast<double>(value));
    return std::to_string(rounded);
}

}  // namespace

std::string JointBreakLog::Line(const std::string& prefix, float breakForce, const dw::GameObject& owner) {
    return prefix + WholeNumber(breakForce) + " of GO  " + owner.name();
}

void JointBreakLog::Write(const std::string& prefix, float breakForce, const dw::GameObject& owner) {
    dw::Debug::Log(Line(prefix, breakForce, owner));
}

}  // namespace Velmora::Dentwork::Generic
