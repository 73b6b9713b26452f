/*
 * Stores whole text files in one save folder so that an interrupted write cannot damage the
 * previous content. SaveData writes a temporary neighbour, flushes it, renames it over the real
 * file and then flushes the folder. LoadData and KeepCorruptCopy record a path in protectedFiles_
 * when its bytes could not be read or copied, and SaveData must then copy that file aside before
 * replacing it. This record lives in memory and ends with the process. Init should run before the
 * first save, because SaveData does not create the folder.
 */
#include "game/generic/SaveSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Velmora::Dentwork::Generic {

namespace {

namespace fs = std::filesystem;

// ReplaceDurably appends this and Init deletes files by it, so no real save file may have this
// extension.
constexpr const char* kTemporarySuffix = ".tmp";

// Later calls can overwrite errno, which is why the error paths build their message before they
// close the descriptor or remove a file.
std::string Reason() {
    return std::strerror(errno);
}

// Writes all of `text` to a new file and flushes it to the disk.
bool WriteDurably(const SaveSystem::FileCalls& calls, const std::string& path, const std::string& text,
                  std::string& problem) {
    // O_TRUNC empties a leftover temporary file, so no old tail can remain behind a shorter text.
    int fd = calls.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot create: " + Reason();
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: if 4096 of 10000 are taken, the next pass
        // starts 4096 further on with 5904 left. EINTR means that nothing was written, so the same
        // piece is tried again.
        ssize_t n = calls.write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            problem = "cannot write: " + Reason();
            calls.close(fd);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The content must reach the disk before the rename does, or a power loss could leave the real
    // name pointing at an empty or partial file.
    if (calls.fsync(fd) != 0) {
        problem = "cannot flush to disk: " + Reason();
        calls.close(fd);
        return false;
    }
    // Some file systems report a delayed write error only on close, so its result counts as well.
    // The descriptor is not closed a second time after a failure.
    if (calls.close(fd) != 0) {
        problem = "cannot close: " + Reason();
        return false;
    }
    return true;
}

// Flushes the folder's entries (the rename) to the disk; false with the reason when it cannot.
bool SyncFolder(const SaveSystem::FileCalls& calls, const std::string& folder, std::string& problem) {
    // A folder can be opened only for reading, which is enough for fsync; O_DIRECTORY makes the
    // call fail on anything else.
    int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        problem = Reason();
        return false;
    }
    bool synced = calls.fsync(fd) == 0;
    if (!synced)
        problem = Reason();
    calls.close(fd);
    return synced;
}

// Reads a whole file; false with the reason when it cannot be read.
bool ReadWhole(const std::string& path, std::string& text, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = Reason();
        return false;
    }
    std::stringstream buffer;
    // An empty file sets the fail bit of `buffer`, not of `in`, so it is read successfully as an
    // empty text.
    buffer << in.rdbuf();
    if (in.bad()) {
        problem = Reason();
        return false;
    }
    text = buffer.str();
    return true;
}

// Writes `text` over `path` through a temporary file in the same folder; false with a sentence
// naming the file and the reason.
// `beforeReplace`, when set, runs between the temporary file's write and the rename.
bool ReplaceDurably(const SaveSystem::FileCalls& calls, const std::string& path, const std::string& text,
                    std::string& problem,
                    const std::function<void(const std::string&)>& beforeReplace = nullptr) {
    // Staying in the same folder keeps both names on one file system, which rename needs to swap
    // the file in a single step.
    std::string temporary = path + kTemporarySuffix;
    if (!WriteDurably(calls, temporary, text, problem)) {
        problem = "Cannot save " + temporary + ": " + problem;
        std::remove(temporary.c_str());
        return false;
    }
    if (beforeReplace)
        beforeReplace(temporary);
    if (calls.rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "Cannot replace " + path + ": " + Reason();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Copies the file at `path` to "<path>.corrupt", byte for byte; false with the reason.
bool CopyAside(const std::string& path, std::string& problem) {
    std::string bytes;
    if (!ReadWhole(path, bytes, problem))
        return false;
    // The test hook is not passed on, so it runs for real saves and not for these copies.
    return ReplaceDurably(SaveSystem::fileCallsForTesting, path + ".corrupt", bytes, problem);
}

}  // namespace

// The system's open takes variable arguments, so a lambda gives it the fixed signature the table
// needs. Lambdas without captures convert to plain function pointers.
SaveSystem::FileCalls SaveSystem::fileCallsForTesting = {
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
    [](int fd) { return ::fsync(fd); },
    [](int fd) { return ::close(fd); },
    [](const char* from, const char* to) { return std::rename(from, to); },
};

std::string SaveSystem::SAVE_FOLDER() {
    return dw::Application::persistentDataPath() + "/Saves/";
}

void SaveSystem::Init() {
    std::string folder = SAVE_FOLDER();
    std::error_code ec;
    // The error_code overloads report failures through `ec` instead of throwing. If the folder
    // cannot be opened, the iterator below starts at its end and the loop does nothing.
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            dw::Debug::LogError("#Tegrin Cannot create the save folder " + folder + ": " + ec.message());
    }
    // A save killed before its rename leaves its temporary file; the real file is whole.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || entry.path().extension() != kTemporarySuffix)
            continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        if (removeError)
            dw::Debug::LogWarning("#Tegrin Cannot remove the leftover " + entry.path().string() + ": " +
                                  removeError.message());
        else
            dw::Debug::Log("#Tegrin Removed " + entry.path().string() + ", left by an interrupted save");
    }
    dw::Debug::Log("#Tegrin Saved Folder .... " + folder);
}

bool SaveSystem::SaveData(const std::string& saveString, const std::string& fileName) {
    std::string folder = SAVE_FOLDER();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;  // no folder: nothing is written
    std::string path = folder + fileName;
    if (protectedFiles_.count(path)) {
        std::string problem;
        // A protected file that no longer exists has nothing left to keep, so the save goes ahead.
        // If the copy fails, the path stays protected and the next save tries again.
        if (fs::exists(path, ec) && !CopyAside(path, problem)) {
            dw::Debug::LogError("#Tegrin Not writing over the unreadable " + path +
                                ": no copy of it could be kept (" + problem +
                                "); the data stays in memory only");
            return false;
        }
        // Protection ends after one copy; otherwise the next save would copy the newly written
        // file over the rescued bytes.
        protectedFiles_.erase(path);
    }
    std::string problem;
    if (!ReplaceDurably(fileCallsForTesting, path, saveString, problem, beforeReplaceForTesting)) {
        dw::Debug::LogError("#Tegrin " + problem);
        return false;
    }
    // The rename has already taken effect, so a failure here gives a warning and the save still
    // counts as done.
    if (!SyncFolder(fileCallsForTesting, folder, problem))
        dw::Debug::LogWarning("#Tegrin Cannot flush the save folder " + folder + " to disk (" + problem +
                              "); " + fileName + " is saved but may not survive a power loss");
    return true;
}

std::optional<std::string> SaveSystem::LoadData(const std::string& fileName) {
    std::string path = SAVE_FOLDER() + fileName;
    std::error_code ec;
    // A missing file is a normal case, such as a first run, so it is neither logged nor protected.
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::string text, problem;
    if (!ReadWhole(path, text, problem)) {
        // Its bytes may still be good; nothing may replace them before a copy exists.
        protectedFiles_.insert(path);
        dw::Debug::LogError("#Tegrin Cannot read " + path + ": " + problem +
                            "; it is not written over while no copy of it can be kept");
        return std::nullopt;
    }
    return text;
}

void SaveSystem::DeleteFiles() {
    std::string folder = SAVE_FOLDER();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        dw::Debug::Log("#Tegrin no directory exsists and Files to Delet");
        return;
    }
    // This also removes ".corrupt" copies, while subfolders stay. Paths still in protectedFiles_
    // do not block later saves, since SaveData finds no file there and lifts the protection.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        if (removeError)
            dw::Debug::LogError("#Tegrin Cannot delete " + entry.path().string() + ": " +
                                removeError.message());
    }
}

// Only the copy is made here; the original stays in place until a SaveData call replaces it.
bool SaveSystem::KeepCorruptCopy(const std::string& fileName) {
    std::string path = SAVE_FOLDER() + fileName;
    std::string copy = path + ".corrupt";
    std::string problem;
    if (!CopyAside(path, problem)) {
        protectedFiles_.insert(path);
        dw::Debug::LogError("#Tegrin Cannot keep a copy of the unreadable " + path + " (" + problem +
                            "); the file is left as it is and not written over, the game runs on "
                            "defaults in memory");
        return false;
    }
    // The bytes now exist twice, so protection left by an earlier failed read or copy can end.
    protectedFiles_.erase(path);
    dw::Debug::LogWarning("#Tegrin " + path + " could not be read; kept as " + copy +
                          " and replaced by defaults");
    return true;
}

}  // namespace Velmora::Dentwork::Generic
