#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Velmora::Dentwork::Generic {

/// Whole-file text reads and writes by bare file name in the "Saves" folder of the persistent data
/// folder. Writes replace the file atomically: a crash leaves the old file or the new one.
class SaveSystem {
public:
    SaveSystem() = delete;

    /// The save folder: the persistent data path followed by "/Saves/".
    static std::string SAVE_FOLDER();
    /// Creates the folder when missing, then logs "#Tegrin Saved Folder .... <path>".
    static void Init();
    /// Replaces the whole content of `fileName` with `saveString`. Without the folder nothing is
    /// written. Returns false (and logs the path and the reason) when the file system refuses.
    static bool SaveData(const std::string& saveString, const std::string& fileName);
    /// The whole text of `fileName`, or nothing when the file does not exist or cannot be read.
    static std::optional<std::string> LoadData(const std::string& fileName);
    /// Deletes every file directly in the folder (a reset tool); logs when there is no folder.
    static void DeleteFiles();
    /// Keeps a copy of an unreadable `fileName` as "<fileName>.corrupt" (the newest one wins).
    static void KeepCorruptCopy(const std::string& fileName);

    /// Called between writing the temporary file and replacing the real one; lets tests stop a
    /// write at its most fragile moment. Empty in the game.
    static inline std::function<void(const std::string& temporaryPath)> beforeReplaceForTesting;
};

}  // namespace Velmora::Dentwork::Generic
