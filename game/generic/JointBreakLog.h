#pragma once

#include <string>

namespace dw {
class GameObject;
}  // namespace dw

namespace Velmora::Dentwork::Generic {

/// The log line the joint-holding props write when one of their joints breaks.
class JointBreakLog {
public:
    /// `prefix` + the force rounded to whole newtons (halves away from zero) + " of GO  " + the
    /// object's name.
    static std::string Line(const std::string& prefix, float breakForce, const dw::GameObject& owner);
    /// Writes Line(...) to the developer log.
    static void Write(const std::string& prefix, float breakForce, const dw::GameObject& owner);
};

}  // namespace Velmora::Dentwork::Generic
