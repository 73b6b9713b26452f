#pragma once

#include "engine/core/Behaviour.h"

namespace dw {

class ListBank;

/// One box of a circular scrolling list. `listBoxID` is its position in the list the view
/// supplied; `contentID` is the bank entry it shows now (it changes as boxes wrap around).
class ListBox : public Behaviour {
public:
    /// Position of this box in the supplied list.
    int listBoxID() const { return listBoxID_; }
    /// The bank entry shown.
    int contentID() const { return contentID_; }
    /// The list control calls this when the box is handed a new entry.
    void SetContent(int listBoxID, int contentID, const ListBank& bank);

    template <class V>
    void Reflect(V&) {}

protected:
    /// Shows the entry; the base shows nothing.
    virtual void ShowContent(const ListBank& bank) { (void)bank; }

private:
    int listBoxID_ = -1;
    int contentID_ = -1;
};

}  // namespace dw
