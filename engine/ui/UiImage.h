#pragma once

#include "engine/core/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiQuads.h"
#include "engine/ui/Graphic.h"

namespace dw {

/// How an image covers its rectangle.
enum class ImageType { Simple, Sliced, Filled };

/// A picture on a canvas (registered for content as "Image"): a sprite tinted by the colour, drawn
/// whole, nine-sliced, or filled up to a fill amount horizontally, vertically or radially. A
/// material, when set, supplies the texture and its offset (a sliding background).
class UiImage : public Graphic {
public:
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* s) { sprite_ = s; }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    /// Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    /// Share of the image shown by a filled image, 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    /// Whether a simple image keeps the sprite's proportions inside its rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool keep) { preserveAspect_ = keep; }
    /// The material whose texture and texture offset the image uses, or null.
    Material* material() const { return material_.Get(); }
    void SetMaterial(Material* m) { material_ = m; }
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    glm::vec2 PreferredSize() const override;
    void Draw(UiDrawList& list) const override;

protected:
    void PutDrawKey(UiDrawKey& key) const override;

public:
    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("sprite", sprite_);
        v("type", type_);
        v("fillMethod", fillMethod_);
        v("fillOrigin", fillOrigin_);
        v("fillClockwise", fillClockwise_);
        v("fillAmount", fillAmount_);
        v("preserveAspect", preserveAspect_);
        v("material", material_);
    }

private:
    Ref<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    Ref<Material> material_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::ImageType, {dw::ImageType::Simple, "Simple"}, {dw::ImageType::Sliced, "Sliced"},
              {dw::ImageType::Filled, "Filled"});
