/*
 * Answers hierarchy questions by walking up the parent transforms on each call, with nothing
 * cached. Canvases that are not live are passed over.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace dw {

bool Canvas::IsRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isLive())
            return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Overwritten at each live canvas on the way up, so the topmost wins; with none above, the
    // canvas itself is returned.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isLive())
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
