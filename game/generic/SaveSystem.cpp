#include "game/generic/SaveSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Velmora::Dentwork::Generic {

namespace {

namespace fs = std::filesystem;

std::string Reason() {
    return std::strerror(errno);
}

// Writes all of `text` to a new file and flushes it to the disk.
bool WriteDurably(const std::string& path, const std::string& text, std::string& problem) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot create: " + Reason();
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            problem = "cannot write: " + Reason();
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        problem = "cannot flush to disk: " + Reason();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        problem = "cannot close: " + Reason();
        return false;
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string SaveSystem::SAVE_FOLDER() {
    return dw::Application::persistentDataPath() + "/Saves/";
}

void SaveSystem::Init() {
    std::string folder = SAVE_FOLDER();
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            dw::Debug::LogError("#Tegrin Cannot create the save folder " + folder + ": " + ec.message());
    }
    dw::Debug::Log("#Tegrin Saved Folder .... " + folder);
}

bool SaveSystem::SaveData(const std::string& saveString, const std::string& fileName) {
    std::string folder = SAVE_FOLDER();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;  // no folder: nothing is written
    std::string path = folder + fileName;
    std::string temporary = path + ".tmp";
    std::string problem;
    if (!WriteDurably(temporary, saveString, problem)) {
        dw::Debug::LogError("#Tegrin Cannot save " + temporary + ": " + problem);
        std::remove(temporary.c_str());
        return false;
    }
    if (beforeReplaceForTesting)
        beforeReplaceForTesting(temporary);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        dw::Debug::LogError("#Tegrin Cannot replace " + path + ": " + Reason());
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> SaveSystem::LoadData(const std::string& fileName) {
    std::string path = SAVE_FOLDER() + fileName;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        dw::Debug::LogError("#Tegrin Cannot read " + path + ": " + Reason());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        dw::Debug::LogError("#Tegrin Cannot read " + path + ": " + Reason());
        return std::nullopt;
    }
    return text.str();
}

void SaveSystem::DeleteFiles() {
    std::string folder = SAVE_FOLDER();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        dw::Debug::Log("#Tegrin no directory exsists and Files to Delet");
        return;
    }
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

void SaveSystem::KeepCorruptCopy(const std::string& fileName) {
    std::string path = SAVE_FOLDER() + fileName;
    std::string copy = path + ".corrupt";
    std::error_code ec;
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        dw::Debug::LogError("#Tegrin Cannot keep a copy of the unreadable " + path + ": " + ec.message());
    } else {
        dw::Debug::LogWarning("#Tegrin " + path + " could not be read; kept as " + copy +
                              " and replaced by defaults");
    }
}

}  // namespace Velmora::Dentwork::Generic
