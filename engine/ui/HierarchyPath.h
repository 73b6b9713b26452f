#pragma once

#include <string>

namespace dw {

class GameObject;

/// The names from the scene root down to `go`, joined by '/', for messages ("Canvas/Panel/Title").
std::string HierarchyPath(const GameObject& go);

}  // namespace dw
