#pragma once

namespace dw {

/// The options of one advertisement request. The game asks without options; the record exists so
/// that targeting options can be added without changing every load call.
struct AdRequest {};

}  // namespace dw
