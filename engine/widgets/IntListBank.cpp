/*
 * Backs a list with a vector of whole numbers in which the content id is the index.
 */
#include "engine/widgets/IntListBank.h"

namespace dw {

void IntListBank::SetRange(int count) {
    contents_.clear();
    for (int i = 1; i <= count; ++i)
        contents_.push_back(i);
}

// After SetRange(3), id 0 gives 1 and id 2 gives 3, while id 3 gives 0.
int IntListBank::GetListContent(int contentID) const {
    if (contentID < 0 || contentID >= GetContentCount())
        return 0;
    return contents_[static_cast<size_t>(contentID)];
}

std::string IntListBank::GetListContentText(int contentID) const {
    return std::to_string(GetListContent(contentID));
}

}  // namespace dw
