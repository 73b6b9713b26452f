#pragma once

#include "engine/core/Ref.h"
#include "engine/widgets/ListBox.h"
#include "engine/ui/Text.h"

namespace dw {


/// A list box of an integer bank: shows its entry, a whole number, as text.
class IntListBox : public ListBox {
public:
    /// The text the number is written into (the first text below the box when unset).
    Text* contentText() const;

    template <class V>
    void Reflect(V& v) {
        ListBox::Reflect(v);
        v("contentText", contentText_);
    }

protected:
    void ShowContent(const ListBank& bank) override;

private:
    Ref<Text> contentText_;
};

}  // namespace dw
