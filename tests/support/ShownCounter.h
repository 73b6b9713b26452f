#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace dw::test {

/// Counts how often its object is shown (becomes active and enabled): put it on a screen or panel
/// that starts hidden to see how many times code opened it.
class ShownCounter : public Behaviour {
public:
    /// The number of times the object was shown so far.
    int shown = 0;
    /// When set, each showing also writes this line to the log, to place it among other log lines.
    std::string logLine;

    void OnEnable() override {
        ++shown;
        if (!logLine.empty())
            Debug::Log(logLine);
    }

    /// Hides `go` and starts counting its showings from 0.
    static ShownCounter& On(GameObject& go) {
        go.SetActive(false);
        ShownCounter* counter = go.GetComponent<ShownCounter>();
        if (!counter)
            counter = go.AddComponent<ShownCounter>();
        counter->shown = 0;
        return *counter;
    }
};

}  // namespace dw::test
