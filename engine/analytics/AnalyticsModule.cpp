/*
 * Validates events and appends each as one JSON line to a local file, and tests on worker threads
 * whether that file can be written. Workers get copies of the paths and share only the file mutex
 * with the main thread. Each check is kept with its thread and a done flag until Reap joins it:
 * finished ones at the end of a frame, all of them on shutdown, destruction or an explicit wait.
 */
#include "engine/analytics/AnalyticsModule.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace dw {

namespace fs = std::filesystem;

namespace {

/// The check itself, run on the worker: the folder exists (or is made) and the file opens for
/// appending.
DependencyStatus RunCheck(const std::string& folder, const std::string& file, std::mutex& fileMutex) {
    std::error_code ec;
    // The result is ignored because it is also false when the folder already exists; the directory
    // test below decides. The error-code overloads report failures without throwing.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return DependencyStatus::UnavailableMissing;
    std::lock_guard lock(fileMutex);
    // Append mode creates a missing file and leaves existing events as they are.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    return out ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

nlohmann::ordered_json ToJson(const AnalyticsParameter::Value& value) {
    // Visiting the variant keeps each value's own type, so a number is not turned into text.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

AnalyticsModule::AnalyticsModule() = default;

AnalyticsModule::~AnalyticsModule() {
    // Workers use this object's mutex, so they must end before its members go. Destroying a thread
    // that is still joinable would also terminate the program.
    Reap(true);
}

AnalyticsModule* AnalyticsModule::Current() {
    return Engine::Exists() ? Engine::Current().GetModule<AnalyticsModule>() : nullptr;
}

bool AnalyticsModule::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    // Compares ASCII ranges, so the result does not depend on the locale and accented letters are
    // refused. For example, "level_1" passes while "1level" and "_level" fail.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name[0]))
        return false;
    for (char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return true;
}

std::string AnalyticsModule::eventFolder() {
    // The default is looked up on first use and then kept.
    if (folder_.empty())
        folder_ = Application::persistentDataPath();
    return folder_;
}

void AnalyticsModule::SetEventFolder(std::string folder) {
    // An empty folder brings back the default on the next use. Checks already started keep their
    // old paths.
    folder_ = std::move(folder);
}

std::string AnalyticsModule::EventFilePath() {
    return (fs::path(eventFolder()) / kEventFileName).string();
}

void AnalyticsModule::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
    // The paths are read here on the main thread; the worker only touches its copies.
    std::string folder = eventFolder();
    std::string file = EventFilePath();
    // Shared by the worker and its list entry, so the flag stays valid when the entry is moved.
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto check = [this, folder = std::move(folder), file = std::move(file),
                  onComplete = std::move(onComplete), done] {
        DependencyStatus status = DependencyStatus::UnavailableOther;
        try {
            status = RunCheck(folder, file, fileMutex_);
        } catch (const std::exception&) {
            status = DependencyStatus::UnavailableOther;
        }
        if (onComplete) {
            // An exception that left the thread's function would terminate the program, so it is
            // logged instead.
            try {
                onComplete(status);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Analytics: the dependency check's callback threw: ") + e.what());
            }
        }
        // Set last, after the callback, so EndFrame does not join a check whose callback is still
        // running.
        done->store(true);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser page without cross-origin isolation has no threads: the check runs at once on the
    // main thread (it only touches the data folder, which lives in memory there).
    check();
#else
    std::lock_guard lock(checksMutex_);
    checks_.push_back({std::thread(std::move(check)), std::move(done)});
#endif
}

void AnalyticsModule::Reap(bool all) {
    // Entries are moved out under the lock but joined after it is released. A callback that asks
    // for RunningChecks would otherwise block on the mutex while this thread waited for it.
    std::vector<Check> finished;
    {
        std::lock_guard lock(checksMutex_);
        for (auto it = checks_.begin(); it != checks_.end();) {
            if (all || it->done->load()) {
                finished.push_back(std::move(*it));
                it = checks_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Check& check : finished) {
        if (check.thread.joinable())
            check.thread.join();
    }
}

void AnalyticsModule::WaitForPendingChecks() {
    Reap(true);
}

size_t AnalyticsModule::RunningChecks() const {
    std::lock_guard lock(checksMutex_);
    return checks_.size();
}

bool AnalyticsModule::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    static const std::string kRule =
        "names have letters, digits and underscores only, start with a letter and have at most 40 characters";
    // All names are checked before the file is touched, so a refused event leaves no partial line.
    if (!IsValidName(name)) {
        Debug::LogError("Analytics: event \"" + name + "\" refused and not sent: " + kRule);
        return false;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        if (!IsValidName(p.name)) {
            Debug::LogError("Analytics: event \"" + name + "\" refused and not sent: parameter \"" + p.name +
                            "\" is invalid; " + kRule);
            return false;
        }
        // A repeated parameter name overwrites the earlier value, so the last one is written.
        params[p.name] = ToJson(p.value);
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The ordered type keeps the fields in this sequence. The object is dumped without indentation
    // and line breaks inside text are escaped, so one event stays on one line.
    nlohmann::ordered_json line = {
        {"name", name},
        {"parameters", std::move(params)},
        {"timestamp", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
        {"sessionTime", Time::unscaledTime()},
    };
    // Text values may come from anywhere: invalid UTF-8 is replaced rather than thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const std::string folder = eventFolder();
    const std::string file = EventFilePath();
    std::error_code ec;
    // An error here is not reported on its own; opening the file then fails and is logged below.
    fs::create_directories(folder, ec);
    std::lock_guard lock(fileMutex_);
    // Cleared so that an error left by an earlier call is not given as the reason.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
        out << text << '\n';
        // Pushes the buffered text out now, so that a failed write shows in the stream state
        // tested next.
        out.flush();
    }
    // Covers both a failed open and a failed write.
    if (!out) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
        Debug::LogError("Analytics: event \"" + name + "\" could not be written to " + file + ": " + reason);
        return false;
    }
    return true;
}

void AnalyticsModule::EndFrame() {
    // Joins only checks that have set their flag, so a slow one does not hold up the frame.
    Reap(false);
}

void AnalyticsModule::Shutdown() {
    Reap(true);
}

}  // namespace dw
