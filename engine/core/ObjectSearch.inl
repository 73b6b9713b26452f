#pragma once

#include <algorithm>
// Template bodies of Object's type searches; included at the end of Object.h.

namespace dw {

bool IsObjectActiveInLoadedScene(Object* object);
/// True for objects of a scene still being built by a background load: they do not exist yet
/// for the rest of the game.
bool IsInSceneUnderConstruction(Object* object);

template <class T>
std::vector<T*> Object::FindObjectsOfTypeAll() {
    std::vector<T*> found;
    for (Object* object : AllLiveObjects()) {
        if (auto* typed = dynamic_cast<T*>(object))
            found.push_back(typed);
    }
    // Creation order, so that "the first one" is stable whatever was destroyed in between.
    std::sort(found.begin(), found.end(),
              [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return found;
}

template <class T>
T* Object::FindObjectOfType() {
    for (T* typed : FindObjectsOfTypeAll<T>()) {
        if (IsObjectActiveInLoadedScene(typed))
            return typed;
    }
    return nullptr;
}

}  // namespace dw
