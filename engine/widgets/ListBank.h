#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace dw {

/// The content a circular scrolling list shows: a number of entries, addressed by content id
/// 0 … count − 1, each shown on a list box.
class ListBank : public Behaviour {
public:
    /// How many entries the bank holds.
    virtual int GetContentCount() const = 0;
    /// The entry with `contentID` as text.
    virtual std::string GetListContentText(int contentID) const = 0;

    template <class V>
    void Reflect(V&) {}
};

}  // namespace dw
