/*
 * Turns a JSON sprite description into a sprite whose pixels are drawn in code. Load looks for the
 * pixels in the image cache and calls Rasterise when they are not there. Rasterise checks the
 * fields, picks a shape and tests 16 points in each pixel against it. Icons and silhouettes are
 * built from small inside tests joined by Union and Minus, while the other shapes are computed
 * directly in pixel units. The finished image becomes a texture held by Resources, and the sprite
 * is created on top of it.
 */
#include "engine/ui/SpriteGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/CountingReadContext.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace dw {

namespace {

using Shape = std::function<bool(glm::vec2)>;  // inside test in 0..1 coordinates, y up

// Projects p onto the line through a and b and holds the foot point between the two ends, which is
// what gives Capsule its round caps. The ends must differ, because their squared distance is the
// divisor.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}
Shape Capsule(glm::vec2 a, glm::vec2 b, float width) {
    return [=](glm::vec2 p) { return SegmentDistance(p, a, b) <= width * 0.5f; };
}
Shape Box(glm::vec2 lo, glm::vec2 hi) {
    return [=](glm::vec2 p) { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; };
}
Shape Disc(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) <= r; };
}
Shape Ring(glm::vec2 c, float r, float thickness) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) <= thickness * 0.5f; };
}
Shape Union(std::vector<Shape> parts) {
    // The parts are captured by value, as in the other shape builders, so a shape stays valid
    // after the pieces it was made from are gone. With no parts the test is false everywhere.
    return [parts](glm::vec2 p) {
        return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(p); });
    };
}
Shape Minus(Shape a, Shape b) {
    return [=](glm::vec2 p) { return a(p) && !b(p); };
}
float AngleOf(glm::vec2 d) {
    // atan2 gives -180 to 180 degrees; negative results are moved up a full turn, so straight down
    // is 270, not -90. The gap tests in the icons compare against this 0 to 360 range.
    float a = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    return a < 0 ? a + 360.0f : a;
}

bool IconShape(const std::string& name, Shape& out) {
    if (name == "lock") {
        out = Union({Box({0.2f, 0.08f}, {0.8f, 0.55f}),
                     [](glm::vec2 p) {
                         // The upper half of a ring, 0.1 thick, standing on top of the body. Its
                         // legs meet the body at x 0.25 to 0.35 and 0.65 to 0.75, the same spans
                         // as the two small boxes that cover the joints.
                         return p.y >= 0.55f &&
                                std::abs(glm::length(p - glm::vec2(0.5f, 0.55f)) - 0.2f) <= 0.05f;
                     },
                     Box({0.25f, 0.5f}, {0.35f, 0.58f}), Box({0.65f, 0.5f}, {0.75f, 0.58f})});
        // Cut out after the union, so that no other piece fills the keyhole again.
        out = Minus(out, Capsule({0.5f, 0.25f}, {0.5f, 0.36f}, 0.08f));
    } else if (name == "tick") {
        out = Union(
            {Capsule({0.18f, 0.5f}, {0.4f, 0.26f}, 0.12f), Capsule({0.4f, 0.26f}, {0.84f, 0.74f}, 0.12f)});
    } else if (name == "cash") {
        Shape frame = Minus(Box({0.1f, 0.29f}, {0.9f, 0.71f}), Box({0.14f, 0.33f}, {0.86f, 0.67f}));
        // The ring and the thin frame are holes in the solid note, so the background shows through
        // them.
        out = Minus(Box({0.06f, 0.25f}, {0.94f, 0.75f}), Union({Ring({0.5f, 0.5f}, 0.13f, 0.05f), frame}));
    } else if (name == "car") {
        out = Union({Box({0.06f, 0.3f}, {0.94f, 0.5f}), Box({0.27f, 0.5f}, {0.7f, 0.7f}),
                     Disc({0.27f, 0.3f}, 0.11f), Disc({0.73f, 0.3f}, 0.11f)});
    } else if (name == "arrow" || name == "back") {
        bool left = name == "back";
        // Mirrors the sampled point instead of the shape: the tip drawn at x 0.8 for "arrow"
        // appears at 0.2 for "back".
        auto flip = [left](glm::vec2 p) { return left ? glm::vec2(1.0f - p.x, p.y) : p; };
        Shape arrow =
            Union({Capsule({0.18f, 0.5f}, {0.8f, 0.5f}, 0.12f), Capsule({0.8f, 0.5f}, {0.56f, 0.74f}, 0.12f),
                   Capsule({0.8f, 0.5f}, {0.56f, 0.26f}, 0.12f)});
        out = [arrow, flip](glm::vec2 p) { return arrow(flip(p)); };
    } else if (name == "gear") {
        out = [](glm::vec2 p) {
            glm::vec2 d = p - glm::vec2(0.5f);
            float r = glm::length(d);
            // The cosine runs through eight periods per turn, which makes eight teeth. At 0
            // degrees it is 1 and the rim reaches 0.42; at 22.5 degrees it is -1 and the rim falls
            // back to 0.32. The centre stays open up to 0.12.
            float teeth =
                std::cos(AngleOf(d) * 8.0f * std::numbers::pi_v<float> / 180.0f) > 0.2f ? 0.42f : 0.32f;
            return r <= teeth && r >= 0.12f;
        };
    } else if (name == "pause") {
        out = Union({Box({0.25f, 0.15f}, {0.42f, 0.85f}), Box({0.58f, 0.15f}, {0.75f, 0.85f})});
    } else if (name == "restart") {
        Shape arc = [](glm::vec2 p) {
            float a = AngleOf(p - glm::vec2(0.5f));
            return std::abs(glm::length(p - glm::vec2(0.5f)) - 0.3f) <= 0.06f && !(a > 60.0f && a < 110.0f);
        };
        // Both strokes start at the 60 degree end of the arc: 0.5 + 0.3 * cos 60 = 0.65 and 0.5 +
        // 0.3 * sin 60 = 0.76. Moving the gap means moving this arrowhead too.
        out = Union({arc, Capsule({0.65f, 0.76f}, {0.48f, 0.86f}, 0.1f),
                     Capsule({0.65f, 0.76f}, {0.52f, 0.62f}, 0.1f)});
    } else if (name == "wrench") {
        Shape head = [](glm::vec2 p) {
            float a = AngleOf(p - glm::vec2(0.68f));
            // The open jaw is the gap from 20 to 70 degrees, facing up and right, away from the
            // handle that joins the ring on its opposite side.
            return std::abs(glm::length(p - glm::vec2(0.68f)) - 0.14f) <= 0.07f && !(a > 20.0f && a < 70.0f);
        };
        out = Union({Capsule({0.18f, 0.18f}, {0.58f, 0.58f}, 0.13f), head});
    } else {
        return false;
    }
    return true;
}

// A silhouette's pieces: "boxes" [[x0, y0, x1, y1], ...] and "discs" [[cx, cy, r], ...], in 0..1 of
// the sprite (y up). False with the field's problem reported when a piece is not such a list.
bool SilhouetteShape(const nlohmann::json& d, Shape& out, ReadContext& ctx) {
    std::vector<Shape> parts;
    // The number of values also tells the two kinds apart when the shape is built: four make a
    // box, three make a disc.
    for (const auto& [key, count] : {std::pair<const char*, size_t>{"boxes", 4}, {"discs", 3}}) {
        if (!d.contains(key))
            continue;
        ctx.at.field = key;
        const nlohmann::json& list = d[key];
        if (!list.is_array()) {
            ctx.Error("expected a list, found " + JsonKindName(list));
            return false;
        }
        for (const nlohmann::json& piece : list) {
            float v[4] = {};
            bool sound = piece.is_array() && piece.size() == count;
            // The loop stops at the first bad value, and a piece of the wrong kind or length never
            // enters it, so piece[i] is only read within a list of the expected size.
            for (size_t i = 0; sound && i < count; ++i) {
                sound =
                    piece[i].is_number() && piece[i].get<double>() >= 0.0 && piece[i].get<double>() <= 1.0;
                v[i] = sound ? piece[i].get<float>() : 0.0f;
            }
            if (!sound) {
                ctx.Error("each entry must be " + std::to_string(count) + " numbers from 0 to 1, found " +
                          piece.dump());
                return false;
            }
            parts.push_back(count == 4 ? Box({v[0], v[1]}, {v[2], v[3]}) : Disc({v[0], v[1]}, v[2]));
        }
    }
    // A description with neither list still succeeds and gives a fully transparent image.
    out = Union(std::move(parts));
    return true;
}

Color ReadColor(const nlohmann::json& d, const char* key, Color fallback, ReadContext& ctx) {
    if (!d.contains(key))
        return fallback;
    // Starts from the fallback, so there is a defined colour to return whatever the reader does
    // with the field.
    Color c = fallback;
    ctx.at.field = key;
    detail::ReadColor(c, d[key], ctx);
    return c;
}

}  // namespace

Image SpriteGenerator::Rasterise(const nlohmann::json& d, ReadContext& ctx) {
    // Reads one numeric field. A missing field gives the fallback; a wrong type or an out-of-range
    // value is reported and gives NaN as a failure mark, so the fields after it are still read and
    // their faults reported in the same pass.
    auto number = [&](const char* key, float fallback, float min, float max) -> float {
        if (!d.contains(key))
            return fallback;
        ctx.at.field = key;
        if (!d[key].is_number()) {
            ctx.Error("expected a number, found " + JsonKindName(d[key]));
            return std::nanf("");
        }
        double v = d[key].get<double>();  // compared as read: a float conversion could overflow
        if (!std::isfinite(v) || v < min || v > max) {
            ctx.Error("must be between " + std::to_string(static_cast<int>(min)) + " and " +
                      std::to_string(static_cast<int>(max)) + ", found " + d[key].dump());
            return std::nanf("");
        }
        return static_cast<float>(v);
    };
    ctx.at.component = "uiSprite";
    std::string shape = d.value("shape", std::string());
    float width = number("width", 64, 1, 4096), height = number("height", 64, 1, 4096);
    float radius = number("radius", 0, 0, 2048), border = number("border", 0, 0, 2048);
    float thickness = number("thickness", 8, 0, 2048);
    Color fill = ReadColor(d, "fill", Color::White(), ctx);
    Color edge = ReadColor(d, "borderColor", Color::Black(), ctx);
    Color from = ReadColor(d, "from", Color::White(), ctx), to = ReadColor(d, "to", Color::Black(), ctx);
    bool vertical = d.value("vertical", true);
    // NaN survives addition, so one test on the sum finds a failure in any of the five numbers.
    if (std::isnan(width + height + radius + border + thickness))
        return {};
    int w = static_cast<int>(width), h = static_cast<int>(height);
    Shape icon;
    if (shape == "icon") {
        std::string name = d.value("icon", std::string());
        if (!IconShape(name, icon)) {
            ctx.at.field = "icon";
            ctx.Error("unknown icon \"" + name +
                      "\" (lock, tick, cash, car, arrow, gear, pause, restart, back, wrench)");
            return {};
        }
    } else if (shape == "silhouette") {
        if (!SilhouetteShape(d, icon, ctx))
            return {};
    } else if (shape != "roundedRect" && shape != "circle" && shape != "ring" && shape != "gradient") {
        ctx.at.field = "shape";
        ctx.Error("unknown shape \"" + shape +
                  "\" (roundedRect, circle, ring, gradient, icon or silhouette)");
        return {};
    }
    Image image;
    image.width = w;
    image.height = h;
    // The 4096 limit on each side keeps this product within an int: 4096 * 4096 * 4 is 67,108,864.
    // Raising the limit needs wider arithmetic here and in the pixel index below.
    image.rgba.assign(static_cast<size_t>(w * h * 4), 0);
    constexpr int kSamples = 4;
    glm::vec2 size(width, height);
    // A radius beyond half the shorter side is cut to it, so 64 by 32 with a radius of 100 uses 16
    // and gets fully rounded ends.
    float r = std::min(radius, std::min(width, height) * 0.5f);
    // Signed distance to a rounded rectangle inset by `inset` pixels (negative inside).
    auto roundedDistance = [&](glm::vec2 p, float inset) {
        glm::vec2 half = size * 0.5f - glm::vec2(inset);
        // The corner radius shrinks with the inset, which keeps the border equally wide around the
        // corners: radius 8 with a border of 3 leaves an inner radius of 5.
        float rr = std::max(0.0f, r - inset);
        glm::vec2 q = glm::abs(p - size * 0.5f) - (half - glm::vec2(rr));
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - rr;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis. Row
                    // 0 has the smallest y, which is the bottom of the shapes.
                    glm::vec2 p(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
                    Color c = Color::Clear();
                    if (shape == "gradient") {
                        c = Color::Lerp(from, to, vertical ? p.y / height : p.x / width);
                    } else if (shape == "roundedRect") {
                        if (roundedDistance(p, 0) <= 0)
                            c = roundedDistance(p, border) <= 0 ? fill : edge;
                    } else if (shape == "circle" || shape == "ring") {
                        float d = glm::length(p - size * 0.5f);
                        float outer = std::min(width, height) * 0.5f;
                        // The ring's thickness is measured inwards from the outer radius; once it
                        // reaches that radius the hole closes and a full disc is left.
                        bool inside = shape == "circle" ? d <= outer : d <= outer && d >= outer - thickness;
                        if (inside)
                            c = shape == "circle" && d > outer - border ? edge : fill;
                    } else if (icon(p / size)) {
                        // Icons and silhouettes are tested in 0..1 of each side, so they stretch
                        // with a sprite that is not square.
                        c = fill;
                    }
                    // Colours are weighted by alpha while summing, so transparent samples do not
                    // darken the edges. Eight opaque white samples out of 16 average to 0.5 in all
                    // channels; dividing by alpha below restores pure white, with alpha stored as
                    // 128.
                    sum += glm::vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            // A pixel with no coverage has zero alpha and cannot be divided by it, so it is stored
            // as transparent black.
            glm::vec3 rgb = sum.w > 0 ? glm::vec3(sum) / sum.w : glm::vec3(0.0f);
            uint8_t* px = &image.rgba[static_cast<size_t>((y * w + x) * 4)];
            for (int i = 0; i < 3; ++i)
                px[i] = static_cast<uint8_t>(std::lround(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f));
            px[3] = static_cast<uint8_t>(std::lround(std::clamp(sum.w, 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

std::unique_ptr<Object> SpriteGenerator::Load(const nlohmann::json& d, const std::string& path,
                                              ReadContext& ctx) {
    // Rasterising every sprite is most of a start's time: the pixels of a description are kept.
    const std::string key = d.dump();
    Image image;
    // The key is the text of the description alone, so a change to the drawing code does not
    // change it.
    if (!ImageCache::Read("sprite", key, image)) {
        int faults = 0;
        {
            CountingReadContext counting(ctx);
            image = Rasterise(d, counting);
            faults = counting.errors();
        }
        // Rasterise returns an empty image when a number, shape, icon name or silhouette piece is
        // rejected; a success has at least one pixel, since both sides are at least 1.
        if (image.Empty())
            return nullptr;
        // A description with faults is drawn with its fallbacks but never kept: the next start
        // must report its faults again.
        if (faults == 0)
            ImageCache::Write("sprite", key, image);
    }
    glm::vec4 slice(0.0f);
    if (d.contains("slice")) {
        // The slice is not part of the cached pixels, so it is read on each load, also after a
        // cache hit. Without the field it stays zero.
        ctx.at.field = "slice";
        detail::ReadFloats<4>(&slice.x, d["slice"], ctx);
    }
    auto texture = Texture::FromImage(std::move(image));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    // Resources takes over the texture and the sprite is given a plain pointer to it. The suffix
    // keeps the texture's name apart from the sprite's own path.
    auto* owned = static_cast<Texture*>(Resources::Add(path + "#texture", std::move(texture)));
    return Sprite::Create(owned, glm::vec4(0.0f), slice);
}

}  // namespace dw
