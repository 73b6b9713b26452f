#pragma once

namespace dw {

/// Registers the core's reflected types (Transform, NavMeshAgent) and resource kinds.
void RegisterCoreTypes();

}  // namespace dw
