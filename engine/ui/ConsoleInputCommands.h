#pragma once

#include <glm/vec2.hpp>

namespace dw {

class AutomationConsole;
class GameObject;

/// Where the console's fingers press an object: the centre of its rectangle in screen pixels
/// (y up), or a plain object's position.
glm::vec2 ScreenCentre(GameObject& go);

/// Adds the console's input commands: click, drag, hold, press, release and the script's own
/// fingers touch-down, touch-move and touch-up.
void AddInputCommands(AutomationConsole& console);

}  // namespace dw
