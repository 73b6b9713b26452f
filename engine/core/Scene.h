#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dw {

class GameObject;

/// A light description of a scene that stays valid after the scene is unloaded.
struct SceneInfo {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    /// True when it names a scene at all.
    bool IsValid() const { return handle != 0; }
};

/// A loaded scene: a name, its index in the build list (-1 when unlisted) and its root objects.
class Scene {
public:
    /// What a scene is for.
    enum class Role { Normal, DontDestroyOnLoad, Templates };

    Scene(std::string name, int buildIndex, Role role);
    ~Scene();

    /// The scene's name ("00_Splash" …).
    const std::string& name() const { return name_; }
    /// Index in the build list, -1 when the scene is not in it (templates, code-made scenes).
    int buildIndex() const { return buildIndex_; }
    /// A number that identifies this scene for the whole run.
    int handle() const { return handle_; }
    /// What the scene is for.
    Role role() const { return role_; }
    /// Objects of a live scene run; templates never do, nor a scene still being built.
    bool isLive() const { return live_; }
    /// The root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// A description that outlives the scene.
    SceneInfo Info() const { return {handle_, name_, buildIndex_}; }

    /// Engine-internal: the owning list of roots.
    std::vector<std::unique_ptr<GameObject>>& RootsInternal() { return roots_; }
    /// Engine-internal: lets the scene's objects run.
    void SetLive(bool live) { live_ = live; }

private:
    std::string name_;
    int buildIndex_;
    int handle_;
    Role role_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace dw
