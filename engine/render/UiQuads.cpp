/*
 * Turns UI rectangles into quads and triangles with matching texture coordinates, appended to the
 * caller's geometry. Simple and filled shapes are described in the unit square and mapped by At to
 * screen and texture together, so cutting a shape cuts its picture by the same fraction. Sliced
 * works directly on a grid of screen and texture lines, and falls back to Simple without a border.
 * All of it is stateless.
 */
#include "engine/render/UiQuads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace dw {

namespace {

glm::vec4 UvOf(const Sprite* sprite) {
    return sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
}

// A point of the unit square of the rectangle (0..1 each way) as a vertex.
UiVertex At(const glm::vec4& rect, const glm::vec4& uv, glm::vec2 p, const Color& color) {
    // The two vectors differ in layout: rect holds a corner and a size, uv holds two opposite
    // corners.
    return {{rect.x + p.x * rect.z, rect.y + p.y * rect.w}, {uv.x + p.x * (uv.z - uv.x), uv.y + p.y * (uv.w - uv.y)}, color};
}

void AddUnitRect(UiGeometry& out, const glm::vec4& rect, const glm::vec4& uv, glm::vec2 lo, glm::vec2 hi,
                 const Color& color) {
    out.AddQuad(At(rect, uv, lo, color), At(rect, uv, {hi.x, lo.y}, color), At(rect, uv, hi, color),
                At(rect, uv, {lo.x, hi.y}, color));
}

// Where a ray from the square's centre at `angle` leaves the unit square.
glm::vec2 EdgePoint(float angle) {
    glm::vec2 d(std::cos(angle), std::sin(angle));
    // Scales the direction until its longer component is 0.5. At 45 degrees t is about 0.707 and
    // the point is the corner (1, 1); at 0 degrees it is (1, 0.5).
    float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

void Radial(UiGeometry& out, const glm::vec4& rect, const glm::vec4& uv, const Color& color, int origin,
            bool clockwise, float amount) {
    static constexpr float kStart[] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left, in π
    float start = kStart[std::clamp(origin, 0, 3)] * glm::pi<float>();
    float sweep = amount * glm::two_pi<float>();
    float dir = clockwise ? -1.0f : 1.0f;
    // The covered outline: the start point, every corner passed, the end point. Between two of
    // them the outline is straight, so a fan from the centre covers the region exactly.
    std::vector<float> passed;  // angles of the corners inside the sweep, measured along it
    for (int k = 0; k < 4; ++k) {
        float corner = glm::quarter_pi<float>() + k * glm::half_pi<float>();
        // Angle from the start to this corner in the sweep's direction. The difference can be as
        // low as -9π/4, so two turns are added to keep fmod's argument positive. From the top,
        // clockwise by a quarter, only the top-right corner falls inside, at π/4 of a π/2 sweep.
        float along = std::fmod(dir * (corner - start) + 2 * glm::two_pi<float>(), glm::two_pi<float>());
        // Corners that coincide with either end are left out, since they would add triangles
        // without area.
        if (along > 1e-6f && along < sweep - 1e-6f)
            passed.push_back(along);
    }
    // The loop visits corners counter-clockwise from the top-right, which is not the order the
    // sweep meets them.
    std::sort(passed.begin(), passed.end());
    std::vector<glm::vec2> outline{EdgePoint(start)};
    for (float along : passed)
        outline.push_back(EdgePoint(start + dir * along));
    outline.push_back(EdgePoint(start + dir * sweep));
    UiVertex center = At(rect, uv, glm::vec2(0.5f), color);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        UiVertex a = At(rect, uv, outline[i], color), b = At(rect, uv, outline[i + 1], color);
        // A clockwise sweep lists its outline clockwise, so the two points swap to keep triangles
        // counter-clockwise.
        if (clockwise)
            out.AddTriangle(center, b, a);
        else
            out.AddTriangle(center, a, b);
    }
}

}  // namespace

void UiQuads::SimpleUv(UiGeometry& out, const glm::vec4& rect, const glm::vec4& uv, const Color& color) {
    AddUnitRect(out, rect, uv, glm::vec2(0.0f), glm::vec2(1.0f), color);
}

void UiQuads::Simple(UiGeometry& out, const glm::vec4& rect, const Sprite* sprite, const Color& color) {
    SimpleUv(out, rect, UvOf(sprite), color);
}

void UiQuads::Sliced(UiGeometry& out, const glm::vec4& rect, const Sprite* sprite, const Color& color,
                     float borderScale, bool fillCenter) {
    glm::vec4 border = sprite ? sprite->border() : glm::vec4(0.0f);
    // Also catches a null sprite, whose border is zero here; the code below relies on the sprite
    // being present.
    if (border == glm::vec4(0.0f)) {
        Simple(out, rect, sprite, color);
        return;
    }
    glm::vec4 uv = UvOf(sprite);
    glm::vec2 spriteSize = sprite->size();
    // Border widths in screen pixels, shrunk together when the rectangle cannot hold them.
    glm::vec4 px = border * borderScale;
    // Borders of 20 + 20 in a width of 30 scale by 0.75 to 15 + 15, leaving no middle. Width and
    // height shrink independently.
    float scaleX = px.x + px.z > rect.z && px.x + px.z > 0 ? rect.z / (px.x + px.z) : 1.0f;
    float scaleY = px.y + px.w > rect.w && px.y + px.w > 0 ? rect.w / (px.y + px.w) : 1.0f;
    px *= glm::vec4(scaleX, scaleY, scaleX, scaleY);
    float xs[4] = {rect.x, rect.x + px.x, rect.x + rect.z - px.z, rect.x + rect.z};
    float ys[4] = {rect.y, rect.y + px.y, rect.y + rect.w - px.w, rect.y + rect.w};
    // Texture units per sprite pixel. The texture lines use the unscaled border, so a shrunken
    // border squeezes its picture instead of cropping it.
    float du = (uv.z - uv.x) / spriteSize.x, dv = (uv.w - uv.y) / spriteSize.y;
    float us[4] = {uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
    float vs[4] = {uv.y, uv.y + border.y * dv, uv.w - border.w * dv, uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as the side of a zero border or a middle used up by
            // the borders.
            if ((i == 1 && j == 1 && !fillCenter) || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            out.AddQuad({{xs[i], ys[j]}, {us[i], vs[j]}, color}, {{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}, color},
                        {{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}, color},
                        {{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}, color});
        }
    }
}

void UiQuads::Filled(UiGeometry& out, const glm::vec4& rect, const Sprite* sprite, const Color& color,
                     FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    // Partial fills crop rather than squeeze: 0.25 of a 200-pixel bar from the left is 50 pixels
    // wide and shows the first quarter of the sprite.
    glm::vec4 uv = UvOf(sprite);
    switch (method) {
    case FillMethod::Horizontal:
        // Any origin other than 1 fills from the left, and likewise from the bottom in the
        // vertical case.
        if (origin == 1)
            AddUnitRect(out, rect, uv, {1 - amount, 0}, {1, 1}, color);
        else
            AddUnitRect(out, rect, uv, {0, 0}, {amount, 1}, color);
        break;
    case FillMethod::Vertical:
        if (origin == 1)
            AddUnitRect(out, rect, uv, {0, 1 - amount}, {1, 1}, color);
        else
            AddUnitRect(out, rect, uv, {0, 0}, {1, amount}, color);
        break;
    case FillMethod::Radial360:
        // A full circle needs no fan: one quad covers it with two triangles, whatever the origin
        // or direction.
        if (amount >= 1.0f)
            AddUnitRect(out, rect, uv, {0, 0}, {1, 1}, color);
        else
            Radial(out, rect, uv, color, origin, clockwise, amount);
        break;
    }
}

}  // namespace dw
