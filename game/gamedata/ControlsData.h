#pragma once

#include <string>

#include "engine/vehiclekit/TouchLayout.h"

namespace Velmora::Dentwork::PlayerData {

/// The player's controls kept in their own small file of the save folder: the touch layout of
/// the on-screen driving buttons and the tilt steering choice with its calibration. Read with the
/// same rules as the other save files: missing keys keep their defaults, an unreadable file is
/// kept as "<name>.corrupt" and the defaults are used; written atomically.
struct ControlsData {
    /// The file's name in the save folder.
    static constexpr const char* kFileName = "Dentwork_ControlsData.dat";

    /// The on-screen buttons' places, size, opacity and mirroring.
    dw::TouchLayout touchLayout = dw::TouchLayout::Default();
    /// Turning the device steers.
    bool tiltSteering = false;
    /// The device's turn that counts as straight ahead, degrees.
    float tiltZeroDegrees = 0.0f;

    /// The stored controls, or the defaults (see above); logs what it could not use.
    static ControlsData Load();
    /// Writes the controls; false (with a log line) when the file system refuses.
    bool Save() const;
    /// The kit's live controls.
    static ControlsData FromKit();
    /// Makes these the kit's live controls.
    void ApplyToKit() const;
};

}  // namespace Velmora::Dentwork::PlayerData
