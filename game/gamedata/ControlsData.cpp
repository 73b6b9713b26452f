/*
 * Moves the player's controls between the save file, a ControlsData value and the live
 * KitSettings. Load builds the value from JSON and Save writes it back; FromKit and ApplyToKit
 * copy the same three fields out of and into the kit. Loading does not touch the kit, so loaded
 * controls take effect only once ApplyToKit is called.
 */
#include "game/gamedata/ControlsData.h"

#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/FieldOps.h"
#include "engine/vehiclekit/KitSettings.h"
#include "game/generic/SaveSystem.h"

namespace Velmora::Dentwork::PlayerData {

ControlsData ControlsData::Load() {
    ControlsData data;
    const std::optional<std::string> text = Generic::SaveSystem::LoadData(kFileName);
    if (!text)
        return data;
    // With exceptions turned off, broken text gives a discarded value instead of a throw; the next
    // check handles it together with valid JSON that is not an object.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        dw::Debug::LogError(std::string("#Tegrin ") + kFileName +
                            " cannot be read; the default controls are used");
        Generic::SaveSystem::KeepCorruptCopy(kFileName);
        return data;
    }
    // Faults are gathered from the layout and both tilt keys and logged together at the end. A
    // tilt key of the wrong kind loses only its own setting.
    std::vector<std::string> problems;
    data.touchLayout = dw::TouchLayout::FromJson(json, problems);
    if (auto it = json.find("tiltSteering"); it != json.end()) {
        if (it->is_boolean())
            data.tiltSteering = it->get<bool>();
        else
            problems.push_back("tiltSteering is not true or false; the default is kept");
    }
    if (auto it = json.find("tiltZeroDegrees"); it != json.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) &&
            std::abs(it->get<double>()) <= std::numeric_limits<float>::max())  // else undefined as a float
            data.tiltZeroDegrees = static_cast<float>(it->get<double>());
        else
            problems.push_back("tiltZeroDegrees is not a number; the default is kept");
    }
    for (const std::string& problem : problems)
        dw::Debug::LogWarning(std::string("#Tegrin ") + kFileName + ": " + problem);
    return data;
}

bool ControlsData::Save() const {
    // The tilt keys sit beside the layout's own keys in one root object, which is why Load hands
    // that whole object to TouchLayout::FromJson.
    nlohmann::ordered_json json = touchLayout.ToJson();
    json["tiltSteering"] = tiltSteering;
    json["tiltZeroDegrees"] = dw::detail::ShortestFloat(tiltZeroDegrees);
    return Generic::SaveSystem::SaveData(json.dump(), kFileName);
}

ControlsData ControlsData::FromKit() {
    const dw::KitSettings& kit = dw::KitSettings::Instance();
    ControlsData data;
    data.touchLayout = kit.touchLayout;
    data.tiltSteering = kit.tiltSteeringEnabled;
    data.tiltZeroDegrees = kit.tiltZeroDegrees;
    return data;
}

void ControlsData::ApplyToKit() const {
    dw::KitSettings& kit = dw::KitSettings::Instance();
    kit.touchLayout = touchLayout;
    kit.tiltSteeringEnabled = tiltSteering;
    kit.tiltZeroDegrees = tiltZeroDegrees;
}

}  // namespace Velmora::Dentwork::PlayerData
