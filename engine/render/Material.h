#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace dw {

/// The shading a material asks for.
enum class MaterialShader { Lit, Unlit, Line, Ui };

/// Where a material's texture coordinates come from: the mesh's own, or the object's surface in
/// metres (each vertex projected along its main normal axis, scaled by the object's scale), so a
/// stretched box keeps its texture's size: the texture scale is then in repeats per metre.
enum class TextureMapping { MeshUv, ObjectMetres };

/// How a surface is drawn: a shader, a colour and the main texture "_MainTex" with its offset and
/// scale. Materials are assets; renderers that change theirs get their own copy.
class Material : public Object {
public:
    /// A white lit material.
    Material() = default;
    /// A copy of this material's settings.
    std::unique_ptr<Material> Clone() const;
    /// The shared white lit material drawn when a renderer has none.
    static Material* Default();

    /// The shader.
    MaterialShader shader() const { return shader_; }
    /// Sets the shader.
    void SetShader(MaterialShader shader) { shader_ = shader; }
    /// The tint multiplied into every pixel.
    const Color& color() const { return color_; }
    /// Sets the tint.
    void SetColor(const Color& color) { color_ = color; }
    /// The main texture, or null for plain colour.
    Texture* mainTexture() const { return mainTexture_.Get(); }
    /// Sets the main texture.
    void SetMainTexture(Texture* texture) { mainTexture_ = texture; }
    /// Offset added to the main texture's coordinates.
    const glm::vec2& mainTextureOffset() const { return mainTextureOffset_; }
    /// Scale applied to the main texture's coordinates (before the offset).
    const glm::vec2& mainTextureScale() const { return mainTextureScale_; }

    /// How glossy a lit surface is, 0 (matte, wide faint highlight) to 1 (tight bright highlight).
    float smoothness() const { return smoothness_; }
    /// Sets the glossiness.
    void SetSmoothness(float smoothness) { smoothness_ = smoothness; }
    /// Strength of the light's highlight on a lit surface (0 for none).
    float specular() const { return specular_; }
    /// Sets the highlight's strength.
    void SetSpecular(float specular) { specular_ = specular; }
    /// Where the texture coordinates come from.
    TextureMapping textureMapping() const { return textureMapping_; }
    /// Sets where the texture coordinates come from.
    void SetTextureMapping(TextureMapping mapping) { textureMapping_ = mapping; }

    /// Sets the offset of the named texture; only "_MainTex" exists (other names are logged).
    void SetTextureOffset(const std::string& name, const glm::vec2& offset);
    /// The offset of the named texture (zero for unknown names).
    glm::vec2 GetTextureOffset(const std::string& name) const;
    /// Sets the scale of the named texture; only "_MainTex" exists.
    void SetTextureScale(const std::string& name, const glm::vec2& scale);
    /// The scale of the named texture (one for unknown names).
    glm::vec2 GetTextureScale(const std::string& name) const;

    template <class V>
    void Reflect(V& v) {
        v("shader", shader_);
        v("color", color_);
        v("mainTexture", mainTexture_);
        v("mainTextureOffset", mainTextureOffset_);
        v("mainTextureScale", mainTextureScale_);
        v("smoothness", smoothness_);
        v("specular", specular_);
        v("textureMapping", textureMapping_);
    }

private:
    bool IsMainTexture(const std::string& name) const;
    MaterialShader shader_ = MaterialShader::Lit;
    Color color_ = Color::White();
    Ref<Texture> mainTexture_;
    glm::vec2 mainTextureOffset_{0.0f};
    glm::vec2 mainTextureScale_{1.0f};
    float smoothness_ = 0.3f;
    float specular_ = 0.15f;
    TextureMapping textureMapping_ = TextureMapping::MeshUv;
};

}  // namespace dw

DW_ENUM_NAMES(dw::MaterialShader, {dw::MaterialShader::Lit, "Lit"}, {dw::MaterialShader::Unlit, "Unlit"},
              {dw::MaterialShader::Line, "Line"}, {dw::MaterialShader::Ui, "Ui"});
DW_ENUM_NAMES(dw::TextureMapping, {dw::TextureMapping::MeshUv, "MeshUv"},
              {dw::TextureMapping::ObjectMetres, "ObjectMetres"});
