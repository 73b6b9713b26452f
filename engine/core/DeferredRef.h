#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/LoggingReadContext.h"
#include "engine/core/Reflection.h"

namespace dw {

/// What reading a deferred reference found.
enum class DeferredRead {
    Done,     ///< null, or a fault already reported: no reference
    Asset,    ///< an asset's path (and component), to load on first use
    Resolve,  ///< another kind of reference, resolved now as Ref<T>'s are
};
/// Reads `{"asset": path, "component": type}` into `asset` and `component`, reporting a malformed
/// one or a missing file through `ctx`.
DeferredRead ReadDeferredAsset(const nlohmann::json& value, ReadContext& ctx, std::string& asset,
                               std::string& component);
/// Writes a deferred reference: the asset's path as content names it, else the object's reference.
void WriteDeferredReference(const std::string& asset, const std::string& component, const Object* object,
                            Json& out);

/// A content reference like Ref<T>, except that an asset it names ({"asset": path}) is loaded when
/// it is first used rather than with the file that names it: a catalogue names every level's track
/// and every car's drivable template, and a start loads only what its first screen shows. A
/// reference to an object of the same file ({"ref": id}) is resolved while reading, as Ref<T> is.
/// Copies share the path, and Resources caches the asset, so every copy reaches the same object.
template <class T>
class DeferredRef {
public:
    /// The object, loading a named asset on the first call; null when there is none, or when the
    /// asset is missing or is not a T (then one log error names where the reference was read).
    T* Get() const {
        if (!object_ && !asset_.empty() && !failed_) {
            LoggingReadContext ctx(at_);
            Load(ctx);
        }
        return object_.Get();
    }
    /// The object, as Get().
    T* operator->() const { return Get(); }
    /// The asset's resource path; empty for none and for an object of the same file.
    const std::string& assetPath() const { return asset_; }

    /// Reads the reference from content; with ReadContext::loadDeferredAssets the asset is
    /// loaded now and its faults are reported through `ctx`.
    void ReadField(const nlohmann::json& value, ReadContext& ctx) {
        *this = DeferredRef();
        switch (ReadDeferredAsset(value, ctx, asset_, component_)) {
            case DeferredRead::Done:
                break;
            case DeferredRead::Asset:
                at_ = ctx.at;
                if (ctx.loadDeferredAssets)
                    Load(ctx);
                break;
            case DeferredRead::Resolve:
                if (Object* found = ResolveReference(value, ctx, std::is_same_v<T, GameObject>))
                    object_ = Ref<T>(ReferencedAs<T>(found, ctx));
                break;
        }
    }
    /// Writes the reference as content names it, without loading the asset.
    void WriteField(Json& out) const { WriteDeferredReference(asset_, component_, object_.Get(), out); }
    /// Points a reference to an object inside a copied hierarchy at the object's copy.
    void RemapReferences(const RemapContext& ctx) {
        if (auto* old = object_.Get(); old && asset_.empty()) {
            if (auto it = ctx.map.find(old); it != ctx.map.end())
                object_ = Ref<T>(static_cast<T*>(it->second));
        }
    }

private:
    void Load(ReadContext& ctx) const {
        object_ = Ref<T>(ReferencedAs<T>(ctx.LoadAsset(asset_, component_), ctx));
        failed_ = !object_;
    }

    std::string asset_;
    std::string component_;
    FieldPath at_;
    mutable Ref<T> object_;
    mutable bool failed_ = false;
};

}  // namespace dw
