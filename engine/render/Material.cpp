/*
 * Copies materials, supplies the shared default one and maps texture properties by name onto the
 * single main texture. The four named accessors go through IsMainTexture, which logs a warning for
 * any other name.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace dw {

namespace {
const std::string kMainTex = "_MainTex";
}

// Fields are copied one by one, so a new setting must be added here too or clones fall back to its
// default.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->SetName(name() + " (Instance)");
    copy->shader_ = shader_;
    copy->color_ = color_;
    copy->mainTexture_ = mainTexture_;
    copy->mainTextureOffset_ = mainTextureOffset_;
    copy->mainTextureScale_ = mainTextureScale_;
    copy->smoothness_ = smoothness_;
    copy->specular_ = specular_;
    copy->textureMapping_ = textureMapping_;
    return copy;
}

Material* Material::Default() {
    const std::string path = "builtin/Default-Material";
    // The first call registers a plain Material under this path, and later calls find it there, so
    // callers share one object and a change to it shows for all.
    if (Resources::IsLoaded(path))
        return Resources::Load<Material>(path);
    return static_cast<Material*>(Resources::Add(path, std::make_unique<Material>()));
}

bool Material::IsMainTexture(const std::string& name) const {
    if (name == kMainTex)
        return true;
    Debug::LogWarning("Material " + this->name() + " has no texture property \"" + name + "\"");
    return false;
}

void Material::SetTextureOffset(const std::string& name, const glm::vec2& offset) {
    if (IsMainTexture(name))
        mainTextureOffset_ = offset;
}
glm::vec2 Material::GetTextureOffset(const std::string& name) const {
    return IsMainTexture(name) ? mainTextureOffset_ : glm::vec2(0.0f);
}
void Material::SetTextureScale(const std::string& name, const glm::vec2& scale) {
    if (IsMainTexture(name))
        mainTextureScale_ = scale;
}
glm::vec2 Material::GetTextureScale(const std::string& name) const {
    // One is the neutral scale, as zero is the neutral offset.
    return IsMainTexture(name) ? mainTextureScale_ : glm::vec2(1.0f);
}

}  // namespace dw
