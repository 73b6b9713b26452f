/*
 * Keeps the enabled lights in enabling order, so main() finds the earliest.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace dw {

Light::~Light() {
    std::erase(active_, this);
}
void Light::OnEnable() {
    active_.push_back(this);
}
void Light::OnDisable() {
    std::erase(active_, this);
}

}  // namespace dw
