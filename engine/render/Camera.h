#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Ray.h"

namespace dw {

/// What a camera draws behind everything else.
enum class CameraClearFlags { Sky, SolidColor, Depth, Nothing };

/// A perspective view of the scene. Every enabled camera on an active object draws, lowest depth
/// first; the one with the highest depth is the main camera, so switching cameras is switching
/// which camera objects are active. Screen points are pixels from the bottom-left corner.
class Camera : public Behaviour {
public:
    ~Camera() override;

    /// Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    /// Sets the vertical field of view in degrees.
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Distance of the near plane in metres.
    float nearClipPlane() const { return near_; }
    /// Sets the near plane distance.
    void SetNearClipPlane(float metres) { near_ = metres; }
    /// Distance of the far plane in metres.
    float farClipPlane() const { return far_; }
    /// Sets the far plane distance.
    void SetFarClipPlane(float metres) { far_ = metres; }
    /// What is drawn behind the scene.
    CameraClearFlags clearFlags() const { return clearFlags_; }
    /// Sets what is drawn behind the scene.
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    /// The clear colour for SolidColor.
    const Color& backgroundColor() const { return backgroundColor_; }
    /// Sets the clear colour.
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    /// Sky gradient: the colour straight up.
    const Color& skyTopColor() const { return skyTop_; }
    /// Sky gradient: the colour at the horizon.
    const Color& skyHorizonColor() const { return skyHorizon_; }
    /// Sky gradient: the colour below the horizon.
    const Color& skyGroundColor() const { return skyGround_; }
    /// Sets the three sky colours.
    void SetSkyColors(const Color& top, const Color& horizon, const Color& ground);
    /// Distance fog: lit surfaces fade into the fog colour from this many metres away...
    float fogStart() const { return fogStart_; }
    /// ...and are wholly fog from this distance; no fog when it is not beyond fogStart.
    float fogEnd() const { return fogEnd_; }
    /// Sets the fog's start and end in metres.
    void SetFog(float start, float end) {
        fogStart_ = start;
        fogEnd_ = end;
    }
    /// The fog colour: the sky's horizon, or the clear colour when the camera has no sky.
    const Color& fogColor() const {
        return clearFlags_ == CameraClearFlags::SolidColor ? backgroundColor_ : skyHorizon_;
    }
    /// Layers this camera draws.
    LayerMask cullingMask() const { return cullingMask_; }
    /// Sets the layers this camera draws.
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    /// Drawing order among cameras (lower first).
    float depth() const { return depth_; }
    /// Sets the drawing order.
    void SetDepth(float depth) { depth_ = depth; }

    /// Width of the surface the camera draws to, in pixels.
    int pixelWidth() const;
    /// Height of the surface the camera draws to, in pixels.
    int pixelHeight() const;
    /// World to camera space (camera looks along +z, y up).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space for the current surface's aspect.
    glm::mat4 projectionMatrix() const;
    /// A world point as screen pixels (x, y from the bottom-left) and z, its distance in front of
    /// the camera in metres (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// A world point in viewport units: 0..1 across the screen, z as for WorldToScreenPoint.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// A screen point (x, y pixels, z metres in front of the camera) back to the world.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the camera through a screen point, starting on the near plane.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    /// The enabled camera on an active object with the highest depth (the latest enabled on a tie).
    static Camera* main();
    /// Every enabled camera on an active object, sorted by depth (lowest first).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v("fieldOfView", fieldOfView_);
        v("nearClipPlane", near_);
        v("farClipPlane", far_);
        v("clearFlags", clearFlags_);
        v("backgroundColor", backgroundColor_);
        v("skyTopColor", skyTop_);
        v("skyHorizonColor", skyHorizon_);
        v("skyGroundColor", skyGround_);
        v("fogStart", fogStart_);
        v("fogEnd", fogEnd_);
        v("cullingMask", cullingMask_);
        v("depth", depth_);
    }

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Sky;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
    Color skyTop_{0.25f, 0.45f, 0.85f, 1.0f};
    Color skyHorizon_{0.75f, 0.85f, 0.95f, 1.0f};
    Color skyGround_{0.35f, 0.33f, 0.3f, 1.0f};
    float fogStart_ = 0.0f;
    float fogEnd_ = 0.0f;
    LayerMask cullingMask_ = LayerMask::Everything();
    float depth_ = 0.0f;
    static inline std::vector<Camera*> active_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::CameraClearFlags, {dw::CameraClearFlags::Sky, "Sky"},
              {dw::CameraClearFlags::SolidColor, "SolidColor"}, {dw::CameraClearFlags::Depth, "Depth"},
              {dw::CameraClearFlags::Nothing, "Nothing"});
