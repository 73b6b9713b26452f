#pragma once

namespace Velmora::Dentwork::Vehicles::Core {

/// How a run ended.
enum class RunResult { Complete, Fail };

/// What the end of a run opens: the result panels, with the figures of the moment they open.
class RunResultPanels {
public:
    virtual ~RunResultPanels() = default;
    /// Opens the panel of `result` now.
    virtual void OpenResultPanel(RunResult result) = 0;
    /// The interstitial shown before the panel of `result` has closed.
    virtual void OnResultInterstitialClosed(RunResult result) = 0;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
