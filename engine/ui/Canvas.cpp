#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace dw {

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsLive())
            return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsLive())
            root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    return root->transform()->localScale().x;
}

RectTransform* Canvas::rectTransform() const {
    return transform()->AsRectTransform();
}

}  // namespace dw
