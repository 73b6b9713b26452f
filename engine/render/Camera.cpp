/*
 * Turns a camera's pose and lens settings into matrices, converts points between world, viewport
 * and screen, and keeps the shared list of enabled cameras. ScreenToWorldPoint undoes the
 * projection by trigonometry rather than by inverting the matrix, so it must change together with
 * projectionMatrix. OnEnable and OnDisable maintain the list that main and allCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace dw {

Camera::~Camera() {
    // Does nothing if OnDisable already removed this camera; otherwise it keeps a dangling pointer
    // out of the list.
    std::erase(active_, this);
}

void Camera::SetSkyColors(const Color& top, const Color& horizon, const Color& ground) {
    skyTop_ = top;
    skyHorizon_ = horizon;
    skyGround_ = ground;
}

int Camera::pixelWidth() const {
    // At least 1, so an empty surface cannot cause a division by zero in the aspect or the pixel
    // conversions.
    return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The camera's own scale must not squash the view, so only position and rotation count.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    float aspect = static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // Behind the camera w is negative and x, y come out mirrored through the centre; z (negative)
    // tells the caller so.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    // In camera space a point at depth z projects to x = ndc.x · z · tan(fov/2) · aspect.
    float aspect = static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    float ndcX = screen.x / pixelWidth() * 2.0f - 1.0f;
    float ndcY = screen.y / pixelHeight() * 2.0f - 1.0f;
    // With a 90 degree field of view and aspect 1, the right edge at depth 2 gives x = 1 * 2 * 1 =
    // 2.
    glm::vec3 local(ndcX * screen.z * tanHalf * aspect, ndcY * screen.z * tanHalf, screen.z);
    return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, near_});
    glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, near_ + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : active_) {
        // The >= lets the later entry win a tie, and OnEnable appends.
        if (!best || c->depth_ >= best->depth_)
            best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, because main relies on active_ staying in enabling order.
    std::vector<Camera*> sorted = active_;
    std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    return sorted;
}

void Camera::OnEnable() {
    active_.push_back(this);
}
void Camera::OnDisable() {
    std::erase(active_, this);
}

}  // namespace dw
