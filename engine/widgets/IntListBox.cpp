/*
 * Writes the text of a bank entry into the box's text component.
 */
#include "engine/widgets/IntListBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/widgets/ListBank.h"

namespace dw {

Text* IntListBox::contentText() const {
    if (Text* t = contentText_.Get())
        return t;
    // The text found here is not stored, so an unset contentText_ means a search on each call.
    return gameObject()->GetComponentInChildren<Text>(true);
}

void IntListBox::ShowContent(const ListBank& bank) {
    if (Text* t = contentText())
        t->SetText(bank.GetListContentText(contentID()));
}

}  // namespace dw
