#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace Velmora::Dentwork::Generic {

/// Whole-file text reads and writes by bare file name in the "Saves" folder of the persistent data
/// folder. Writes replace the file atomically: a crash leaves the old file or the new one. A file
/// that could not be read and could not be copied aside is never written over.
class SaveSystem {
public:
    SaveSystem() = delete;

    /// The system calls a save goes through; tests swap one for a failing one.
    struct FileCalls {
        int (*open)(const char* path, int flags, mode_t mode);
        ssize_t (*write)(int fd, const void* data, size_t size);
        int (*fsync)(int fd);
        int (*close)(int fd);
        int (*rename)(const char* from, const char* to);
    };

    /// The save folder: the persistent data path followed by "/Saves/".
    static std::string SAVE_FOLDER();
    /// Creates the folder when missing, removes temporary files an interrupted save left behind,
    /// then logs "#Tegrin Saved Folder .... <path>".
    static void Init();
    /// Replaces the whole content of `fileName` with `saveString`. Without the folder nothing is
    /// written. Returns false (and logs the path and the reason) when the file system refuses, or
    /// when the file is an unreadable one whose copy could not be kept.
    static bool SaveData(const std::string& saveString, const std::string& fileName);
    /// The whole text of `fileName`, or nothing when the file does not exist or cannot be read.
    static std::optional<std::string> LoadData(const std::string& fileName);
    /// Deletes every file directly in the folder (a reset tool); logs when there is no folder.
    static void DeleteFiles();
    /// Keeps a copy of an unreadable `fileName` as "<fileName>.corrupt" (the newest one wins).
    /// Returns false when no copy could be made; the file is then protected from being written
    /// over until a later save manages the copy.
    static bool KeepCorruptCopy(const std::string& fileName);

    /// The system calls saves use; the real ones unless a test replaced them.
    static FileCalls fileCallsForTesting;
    /// Called between writing the temporary file and replacing the real one; lets tests stop a
    /// write at its most fragile moment. Empty in the game.
    static inline std::function<void(const std::string& temporaryPath)> beforeReplaceForTesting;

private:
    // Full paths of unreadable files whose bytes exist nowhere else.
    static inline std::set<std::string> protectedFiles_;
};

}  // namespace Velmora::Dentwork::Generic
