/*
 * Records a box's ids before calling ShowContent, whose override reads contentID().
 */
#include "engine/widgets/ListBox.h"

namespace dw {

void ListBox::SetContent(int listBoxID, int contentID, const ListBank& bank) {
    listBoxID_ = listBoxID;
    contentID_ = contentID;
    ShowContent(bank);
}

}  // namespace dw
