#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "game/generic/SaveSystem.h"

namespace dw::test {

/// The system calls of a save that can be made to fail.
enum class FailingCall { Open, Write, Fsync, Rename, FolderFsync };

/// While alive, makes every call of one kind that a save makes fail with an errno (ENOSPC, EIO …);
/// other calls go to the real file system. Opening fails only for files (the temporary file),
/// Fsync only for files, FolderFsync only for folders.
class FailingFileCalls {
public:
    FailingFileCalls(FailingCall call, int error) : saved_(Calls()) {
        real_ = saved_;
        call_ = call;
        error_ = error;
        auto& calls = Calls();
        switch (call) {
            case FailingCall::Open:
                calls.open = [](const char* path, int flags, mode_t mode) {
                    if (!(flags & O_DIRECTORY))
                        return Fail();
                    return real_.open(path, flags, mode);
                };
                break;
            case FailingCall::Write:
                calls.write = [](int, const void*, size_t) -> ssize_t { return Fail(); };
                break;
            case FailingCall::Fsync:
            case FailingCall::FolderFsync:
                calls.fsync = [](int fd) {
                    struct stat info {};
                    const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
                    if (folder == (call_ == FailingCall::FolderFsync))
                        return Fail();
                    return real_.fsync(fd);
                };
                break;
            case FailingCall::Rename:
                calls.rename = [](const char*, const char*) { return Fail(); };
                break;
        }
    }
    ~FailingFileCalls() { Calls() = saved_; }
    FailingFileCalls(const FailingFileCalls&) = delete;
    FailingFileCalls& operator=(const FailingFileCalls&) = delete;

private:
    static Velmora::Dentwork::Generic::SaveSystem::FileCalls& Calls() {
        return Velmora::Dentwork::Generic::SaveSystem::fileCallsForTesting;
    }
    static int Fail() {
        errno = error_;
        return -1;
    }

    Velmora::Dentwork::Generic::SaveSystem::FileCalls saved_;
    static inline Velmora::Dentwork::Generic::SaveSystem::FileCalls real_{};
    static inline FailingCall call_ = FailingCall::Open;
    static inline int error_ = 0;
};

}  // namespace dw::test
