/*
 * Keeps the on-screen button places in one right-handed frame and converts at the edges: reading
 * or setting a shown position applies the mirroring, while JSON carries the stored form.
 * DrivingButtonKind values index the places array throughout, so enum and array must stay in step.
 * A layout starts from Default, FromJson lays the usable parts of a file over it and reports the
 * rest, and ClampInto then fits it to a real screen, on which the position limits depend.
 */
#include "engine/vehiclekit/TouchLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/EnumTraits.h"
#include "engine/core/FieldOps.h"

namespace dw {

namespace {

constexpr float kReferenceHeight = 1080.0f;
constexpr float kReferenceWidth = 1920.0f;

// Reads a finite number at `key` of `json` into `value`; returns false (with a problem) when present
// but not a finite number.
bool ReadNumber(const nlohmann::ordered_json& json, const char* key, const std::string& where, float& value,
                std::vector<std::string>& problems) {
    auto it = json.find(key);
    if (it == json.end())
        return false;
    // A number past a float would make the conversion undefined.
    if (!it->is_number() || !std::isfinite(it->get<double>()) ||
        std::abs(it->get<double>()) > std::numeric_limits<float>::max()) {
        problems.push_back(where + key + " is not a number; the default is kept");
        return false;
    }
    // `value` is written only on this path, so after a false return the caller still holds its
    // default.
    value = static_cast<float>(it->get<double>());
    return true;
}

}  // namespace

TouchLayout TouchLayout::Default() {
    // From the reference screen's bottom corners, in reference pixels.
    const auto at = [](float x, float y) { return glm::vec2(x / kReferenceWidth, y / kReferenceHeight); };
    // Left, for example, ends up centred at 140 / 1920 = 0.073 across and 160 / 1080 = 0.148 up,
    // while sizes stay in reference pixels.
    TouchLayout layout;
    layout.places[static_cast<size_t>(DrivingButtonKind::Left)] = {at(140, 160), 180};
    layout.places[static_cast<size_t>(DrivingButtonKind::Right)] = {at(360, 160), 180};
    layout.places[static_cast<size_t>(DrivingButtonKind::Gas)] = {at(kReferenceWidth - 140, 200), 180};
    layout.places[static_cast<size_t>(DrivingButtonKind::Brake)] = {at(kReferenceWidth - 360, 140), 180};
    layout.places[static_cast<size_t>(DrivingButtonKind::Boost)] = {at(kReferenceWidth - 180, 420), 170};
    layout.places[static_cast<size_t>(DrivingButtonKind::Handbrake)] = {at(kReferenceWidth - 560, 120), 180};
    return layout;
}

const TouchLayout::Place& TouchLayout::PlaceShownAs(DrivingButtonKind kind) const {
    // The swap works together with the x flip in ShownPosition. With the defaults, a mirrored Left
    // takes Right's place at 0.1875 and shows at 0.8125, while Right takes 0.073 and shows at
    // 0.927, so Left is still the left one.
    if (mirrored && kind == DrivingButtonKind::Left)
        kind = DrivingButtonKind::Right;
    else if (mirrored && kind == DrivingButtonKind::Right)
        kind = DrivingButtonKind::Left;
    return places[static_cast<size_t>(kind)];
}

TouchLayout::Place& TouchLayout::PlaceShownAs(DrivingButtonKind kind) {
    return const_cast<Place&>(std::as_const(*this).PlaceShownAs(kind));
}

glm::vec2 TouchLayout::ShownPosition(DrivingButtonKind kind) const {
    glm::vec2 p = PlaceShownAs(kind).position;
    if (mirrored)
        p.x = 1.0f - p.x;
    return p;
}

void TouchLayout::SetShownPosition(DrivingButtonKind kind, glm::vec2 shown) {
    // The flip is its own inverse, so ShownPosition gives back what was set here, up to rounding.
    // While mirrored, moving Left rewrites the entry stored under Right.
    if (mirrored)
        shown.x = 1.0f - shown.x;
    PlaceShownAs(kind).position = shown;
}

void TouchLayout::ClampInto(glm::vec2 screen, glm::vec2 safeMin, glm::vec2 safeMax) {
    opacity = std::isfinite(opacity) ? std::clamp(opacity, kMinOpacity, kMaxOpacity) : Default().opacity;
    // Written as a negation so that NaN returns too, before the division by `screen` below.
    // Opacity needs no screen and is already done.
    if (!(screen.x > 0.0f && screen.y > 0.0f))
        return;
    for (size_t i = 0; i < places.size(); ++i) {
        Place& place = places[i];
        // Size comes first because the half extents depend on it: 180 on a 1920 by 1080 screen
        // gives 0.047 by 0.083.
        place.size =
            std::isfinite(place.size) ? std::clamp(place.size, kMinSize, kMaxSize) : Default().places[i].size;
        const glm::vec2 half = glm::vec2(place.size * 0.5f) / screen;
        for (int axis = 0; axis < 2; ++axis) {
            // Mirroring flips x, so the safe band is kept in the shown frame on both sides.
            float lo = safeMin[axis] + half[axis];
            float hi = safeMax[axis] - half[axis];
            if (axis == 0 && mirrored) {
                // With safeMin.x at 0.05 and a half width of 0.047, `hi` becomes 0.903, which is
                // shown at 0.097, so the button's edge sits exactly on 0.05.
                lo = 1.0f - safeMax[axis] + half[axis];
                hi = 1.0f - safeMin[axis] - half[axis];
            }
            float& v = place.position[axis];
            if (!std::isfinite(v))
                v = Default().places[i].position[axis];
            // std::clamp needs lo <= hi; where the safe band is narrower than the button, the
            // button is centred on the band instead.
            v = lo <= hi ? std::clamp(v, lo, hi) : 0.5f * (lo + hi);
        }
    }
}

nlohmann::ordered_json TouchLayout::ToJson() const {
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        // Keyed by name, not index, so reordering the enum keeps old files readable, whereas
        // renaming a kind leaves its old entry unread.
        buttons[std::string(EnumToName(static_cast<DrivingButtonKind>(i)))] = {
            {"x", detail::ShortestFloat(p.position.x)},
            {"y", detail::ShortestFloat(p.position.y)},
            {"size", detail::ShortestFloat(p.size)}};
    }
    return {{"buttons", buttons}, {"opacity", detail::ShortestFloat(opacity)}, {"mirrored", mirrored}};
}

TouchLayout TouchLayout::FromJson(const nlohmann::ordered_json& json, std::vector<std::string>& problems) {
    TouchLayout layout = Default();
    if (!json.is_object()) {
        problems.push_back("the layout is not a JSON object; the defaults are used");
        return layout;
    }
    if (auto it = json.find("mirrored"); it != json.end()) {
        if (it->is_boolean())
            layout.mirrored = it->get<bool>();
        else
            problems.push_back("mirrored is not true or false; the default is kept");
    }
    if (ReadNumber(json, "opacity", "", layout.opacity, problems) &&
        (layout.opacity < kMinOpacity || layout.opacity > kMaxOpacity)) {
        problems.push_back("opacity is out of range; it is clamped");
        layout.opacity = std::clamp(layout.opacity, kMinOpacity, kMaxOpacity);
    }
    auto buttons = json.find("buttons");
    if (buttons == json.end())
        return layout;
    if (!buttons->is_object()) {
        problems.push_back("buttons is not an object; the default places are kept");
        return layout;
    }
    for (size_t i = 0; i < layout.places.size(); ++i) {
        const std::string name(EnumToName(static_cast<DrivingButtonKind>(i)));
        auto entry = buttons->find(name);
        if (entry == buttons->end())
            continue;
        if (!entry->is_object()) {
            problems.push_back("buttons." + name + " is not an object; its default place is kept");
            continue;
        }
        Place& place = layout.places[i];
        const std::string where = "buttons." + name + ".";
        // Each number stands alone: a bad x keeps the default x while y and size are still read.
        ReadNumber(*entry, "x", where, place.position.x, problems);
        ReadNumber(*entry, "y", where, place.position.y, problems);
        ReadNumber(*entry, "size", where, place.size, problems);
    }
    return layout;
}

}  // namespace dw
