#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/vehiclekit/DrivingButton.h"

namespace dw {

/// Where the player put the on-screen driving buttons: each button's centre as a share of the
/// screen (x from the left, y from the bottom) and its diameter in reference pixels (of a
/// 1080-high screen), one opacity for all, and whether the layout is mirrored for left-handed
/// play. Positions are kept as laid out for the right hand; mirroring flips them when shown.
struct TouchLayout {
    /// One button's place.
    struct Place {
        /// Centre, share of the screen (0 to 1 each way), right-handed.
        glm::vec2 position{0.5f, 0.5f};
        /// Diameter in reference pixels.
        float size = 180.0f;

        bool operator==(const Place&) const = default;
    };

    /// Smallest and largest diameter, reference pixels.
    static constexpr float kMinSize = 100.0f;
    static constexpr float kMaxSize = 320.0f;
    /// Faintest and strongest opacity.
    static constexpr float kMinOpacity = 0.15f;
    static constexpr float kMaxOpacity = 1.0f;

    /// The places by DrivingButtonKind.
    std::array<Place, 6> places;
    /// Opacity of a button not held, 0 to 1.
    float opacity = 0.6f;
    /// Buttons shown mirrored left to right.
    bool mirrored = false;

    /// The shipped layout: steering bottom left, pedals, boost and handbrake bottom right.
    static TouchLayout Default();
    /// The place shown for `kind`: its own, or mirrored the steering pair's other one, so that the
    /// left arrow stays left of the right arrow.
    Place& PlaceShownAs(DrivingButtonKind kind);
    /// The place shown for `kind` (read-only).
    const Place& PlaceShownAs(DrivingButtonKind kind) const;
    /// The centre of `kind` as shown (mirrored when set), share of the screen.
    glm::vec2 ShownPosition(DrivingButtonKind kind) const;
    /// Moves `kind` so that it is shown centred at `shown` (share of the screen).
    void SetShownPosition(DrivingButtonKind kind, glm::vec2 shown);
    /// Pulls every button fully inside `safeMin`..`safeMax` (shares of a screen of `screen`
    /// reference pixels) and sizes and opacity into their ranges.
    void ClampInto(glm::vec2 screen, glm::vec2 safeMin = {0.0f, 0.0f}, glm::vec2 safeMax = {1.0f, 1.0f});

    /// The layout as JSON: one object, buttons by name in kind order, shortest float forms.
    nlohmann::ordered_json ToJson() const;
    /// A layout read from `json` over the defaults: missing keys keep their default, a value of
    /// the wrong kind or out of range keeps the default (or is clamped) with a line in `problems`.
    static TouchLayout FromJson(const nlohmann::ordered_json& json, std::vector<std::string>& problems);

    bool operator==(const TouchLayout&) const = default;
};

}  // namespace dw
