/*
 * Turns content documents and asset files into meshes, textures, sprites, materials and fonts.
 * Register hands one loader per document kind, and one per file extension, to Resources, which
 * calls them by kind or extension. Document loaders start from default values, overwrite those the
 * document names and report problems through the ReadContext. Textures from the costlier
 * generators also pass through an image cache, keyed by the document's text.
 */
#include "engine/render/RenderResources.h"

#include <set>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"

DW_ENUM_NAMES(dw::TextureWrapMode, {dw::TextureWrapMode::Repeat, "Repeat"},
              {dw::TextureWrapMode::Clamp, "Clamp"});

namespace dw {

namespace {

using nlohmann::json;

// Reads one optional key of a resource document with the same rules as component fields.
template <class T>
void Read(const json& doc, const char* key, T& out, ReadContext& ctx) {
    // A missing key leaves the output as it was, so the callers' initial values are the defaults.
    auto it = doc.find(key);
    if (it == doc.end())
        return;
    ctx.at.field = key;
    FieldOpsFor<T>::Read(&out, *it, ctx);
    // Cleared so that an error reported later is not tied to this key.
    ctx.at.field.clear();
}

// Reports every unknown key instead of stopping at the first. The two keys added here belong to
// any document, whatever its kind.
bool OnlyKnownKeys(const json& doc, std::initializer_list<const char*> known, ReadContext& ctx) {
    std::set<std::string> allowed(known.begin(), known.end());
    allowed.insert("kind");
    allowed.insert("format");
    bool ok = true;
    for (const auto& [key, value] : doc.items()) {
        if (!allowed.contains(key)) {
            ctx.Error("unknown key \"" + key + "\"");
            ok = false;
        }
    }
    return ok;
}

std::unique_ptr<Object> LoadMesh(const json& doc, const std::string&, ReadContext& ctx) {
    OnlyKnownKeys(doc, {"primitive", "generator", "size", "segments", "readable", "radius", "taper"}, ctx);
    bool readable = true;
    Read(doc, "readable", readable, ctx);
    std::unique_ptr<Mesh> mesh;
    // A document with both keys gets the primitive; its generator and the size fields are then not
    // read.
    if (doc.contains("primitive")) {
        PrimitiveType type = PrimitiveType::Cube;
        Read(doc, "primitive", type, ctx);
        mesh = Primitives::CreateMesh(type);
    } else {
        std::string generator;
        Read(doc, "generator", generator, ctx);
        if (generator != "subdividedBox" && generator != "roundedBox") {
            ctx.Error("a mesh needs a \"primitive\" or the generator \"subdividedBox\" or \"roundedBox\"");
            return nullptr;
        }
        glm::vec3 size(1.0f);
        glm::ivec3 segments(1);
        // Read as floats and then rounded, so 2.6 becomes 3 cells and 0 is raised to 1.
        glm::vec3 segmentValues(1.0f);
        Read(doc, "size", size, ctx);
        Read(doc, "segments", segmentValues, ctx);
        segments = glm::ivec3(glm::max(glm::round(segmentValues), glm::vec3(1.0f)));
        float radius = 0, taper = 0;
        Read(doc, "radius", radius, ctx);
        Read(doc, "taper", taper, ctx);
        mesh = generator == "roundedBox" ? Primitives::RoundedBox(size, segments, radius, taper)
                                         : Primitives::SubdividedBox(size, segments);
    }
    mesh->SetReadable(readable);
    return mesh;
}

std::unique_ptr<Object> LoadTexture(const json& doc, const std::string&, ReadContext& ctx) {
    OnlyKnownKeys(doc,
                  {"generator", "width", "height", "colorA", "colorB", "cells", "vertical", "scale",
                   "octaves", "seed", "wrap", "colorMark", "planks"},
                  ctx);
    std::string generator;
    int width = 256, height = 256, cells = 8, octaves = 4, seed = 0, planks = 5;
    float scale = 8;
    bool vertical = true;
    Color a = Color::White(), b = Color::Black(), mark = Color::White();
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    Read(doc, "generator", generator, ctx);
    Read(doc, "width", width, ctx);
    Read(doc, "height", height, ctx);
    Read(doc, "colorA", a, ctx);
    Read(doc, "colorB", b, ctx);
    Read(doc, "cells", cells, ctx);
    Read(doc, "vertical", vertical, ctx);
    Read(doc, "scale", scale, ctx);
    Read(doc, "octaves", octaves, ctx);
    Read(doc, "seed", seed, ctx);
    Read(doc, "wrap", wrap, ctx);
    Read(doc, "colorMark", mark, ctx);
    Read(doc, "planks", planks, ctx);
    std::unique_ptr<Texture> texture;
    // The noise-based generators are a large share of a start: the pixels they made are kept.
    const bool painted = generator == "noise" || generator == "asphalt" || generator == "planks" ||
                         generator == "paintedMetal";
    // The whole document is the key, so a change to any field makes a new entry. The JSON library
    // sorts object keys, so their order in the source text does not matter. Checkers and gradients
    // skip the cache.
    const std::string key = painted ? doc.dump() : std::string();
    bool kept = false;
    // The test of painted comes first, so the cache is not asked with the key that the other
    // generators leave empty.
    if (Image image; painted && ImageCache::Read("texture", key, image)) {
        texture = Texture::FromImage(std::move(image));
        kept = true;
    } else if (generator == "checker")
        texture = TextureGenerator::Checker(width, height, cells, a, b);
    else if (generator == "gradient")
        texture = TextureGenerator::Gradient(width, height, a, b, vertical);
    else if (generator == "noise")
        texture = TextureGenerator::Noise(width, height, scale, octaves, seed, a, b);
    else if (generator == "asphalt")
        texture = TextureGenerator::Asphalt(width, height, seed, a, b, mark);
    else if (generator == "planks")
        texture = TextureGenerator::Planks(width, height, planks, seed, a, b);
    else if (generator == "paintedMetal")
        texture = TextureGenerator::PaintedMetal(width, height, seed, a, b);
    // Stores only freshly generated pixels; an image that came from the cache is not written back.
    if (texture && painted && !kept)
        ImageCache::Write("texture", key, texture->image());
    // Reached when the generator is missing or matches no name above. Returning a placeholder lets
    // whatever uses the texture still draw, while the error tells the content's writer.
    if (!texture) {
        ctx.Error(
            "unknown texture generator \"" + generator +
            "\" (checker, gradient, noise, asphalt, planks or paintedMetal); a magenta placeholder is used");
        return Texture::MakePlaceholder();
    }
    // Without the key the texture keeps the wrap mode it was created with, not the local default.
    if (doc.contains("wrap"))
        texture->SetWrapMode(wrap);
    return texture;
}

// Sprites and materials are plain field records: the document minus its kind.
template <class T>
std::unique_ptr<Object> LoadRecord(const json& doc, const std::string&, ReadContext& ctx) {
    auto asset = std::make_unique<T>();
    // The document is const, so a copy is made to drop the two keys that are not fields of the
    // asset.
    json fields = doc;
    fields.erase("kind");
    fields.erase("format");
    // Set before the fields are read, so the context already carries the type's name if one of
    // them has a problem.
    ctx.at.component = TypeRegistry::NameOf<T>();
    ReadObjectFields(*asset, fields, ctx);
    return asset;
}

std::unique_ptr<Object> LoadFontDocument(const json& doc, const std::string&, ReadContext& ctx) {
    OnlyKnownKeys(doc, {"style", "file"}, ctx);
    FontStyle style = FontStyle::Regular;
    std::string file;
    Read(doc, "style", style, ctx);
    Read(doc, "file", file, ctx);
    // A given file wins over the style, which serves only to pick a system font.
    if (file.empty())
        file = Font::SystemFontPath(style);
    std::string problem;
    auto font = Font::LoadFile(file, problem);
    // The problem is reported, but whatever LoadFile returned is still passed on.
    if (!problem.empty())
        ctx.Error(problem);
    return font;
}

}  // namespace

void RenderResources::Register() {
    Resources::RegisterKind("mesh", LoadMesh);
    Resources::RegisterKind("texture", LoadTexture);
    Resources::RegisterKind("sprite", LoadRecord<Sprite>);
    Resources::RegisterKind("material", LoadRecord<Material>);
    Resources::RegisterKind("font", LoadFontDocument);
    // The problem string may arrive already filled by the caller. The loader's own reason goes
    // into a separate string, so it is used only if nothing was reported before; otherwise the
    // existing text stays and gains a note on the substitute.
    auto picture = [](const std::string& path, std::string& problem) -> std::unique_ptr<Object> {
        std::string reason;
        auto texture = Texture::LoadFile(path, reason);
        if (problem.empty())
            problem = reason;  // a missing file keeps the loader's own wording
        else
            problem += "; a magenta placeholder is used";
        return texture;
    };
    Resources::RegisterExtension(".png", picture);
    Resources::RegisterExtension(".jpg", picture);
    Resources::RegisterExtension(
        ".ttf", [](const std::string& path, std::string& problem) -> std::unique_ptr<Object> {
            // Follows the same rule as the pictures: an earlier problem outranks the reason given
            // by the font loader.
            std::string reason;
            auto font = Font::LoadFile(path, reason);
            if (problem.empty())
                problem = reason;
            else
                problem += "; text is drawn as boxes";
            return font;
        });
}

}  // namespace dw
