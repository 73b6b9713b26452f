#pragma once

#include <string>
#include <vector>

namespace dw {

/// Loads every scene, template and asset of a content folder and reports each fault as
/// `file: object path: Component.field: problem`.
class ContentChecker {
public:
    /// Checks the folder; returns the faults found (empty when the content is sound).
    std::vector<std::string> Check(const std::string& contentDir);
    /// Number of files read by the last Check.
    int filesChecked() const { return filesChecked_; }

private:
    int filesChecked_ = 0;
};

}  // namespace dw
