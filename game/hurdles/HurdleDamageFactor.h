#pragma once

namespace Velmora::Dentwork::Hurdles {

/// The damage factors of the hurdle impact classes; nothing in the game reads them yet.
class HurdleDamageFactor {
public:
    /// Factor of a soft hurdle.
    static constexpr float soft = 10.0f;
    /// Factor of a medium hurdle.
    static constexpr float medium = 15.0f;
    /// Factor of a hard hurdle.
    static constexpr float hard = 35.0f;
};

}  // namespace Velmora::Dentwork::Hurdles
