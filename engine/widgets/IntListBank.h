#pragma once

#include <vector>

#include "engine/widgets/ListBank.h"

namespace dw {

/// A bank of whole numbers (normally 1 … n in order).
class IntListBank : public ListBank {
public:
    /// Fills the bank with 1 … count.
    void SetRange(int count);
    /// The numbers in order.
    const std::vector<int>& contents() const { return contents_; }
    void SetContents(std::vector<int> values) { contents_ = std::move(values); }
    /// The number with `contentID`, or 0 outside the bank.
    int GetListContent(int contentID) const;

    int GetContentCount() const override { return static_cast<int>(contents_.size()); }
    std::string GetListContentText(int contentID) const override;

    template <class V>
    void Reflect(V& v) {
        ListBank::Reflect(v);
        v("contents", contents_);
    }

private:
    std::vector<int> contents_;
};

}  // namespace dw
