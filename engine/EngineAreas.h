#pragma once

namespace dw {

/// Registers every engine area's types, resource loaders and modules. Call once before the
/// first Engine is made; later calls do nothing.
void RegisterEngineAreas();

}  // namespace dw
