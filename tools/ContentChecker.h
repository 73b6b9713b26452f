#pragma once

#include <string>
#include <utility>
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
    /// Makes the resource at `path` (of the registered type `typeName`) required: Check reports a
    /// fault when it is missing or of another type.
    void RequireAsset(const std::string& path, const std::string& typeName);

private:
    int filesChecked_ = 0;
    std::vector<std::pair<std::string, std::string>> required_;
};

}  // namespace dw
