#include "engine/core/DeferredRef.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace dw {

DeferredRead ReadDeferredAsset(const nlohmann::json& value, ReadContext& ctx, std::string& asset,
                               std::string& component) {
    if (value.is_null())
        return DeferredRead::Done;
    if (!value.is_object() || !value.contains("asset") || value.contains("ref"))
        return DeferredRead::Resolve;
    if (!ReadReferenceNames(value, ctx, asset, component))
        return DeferredRead::Done;
    // A missing file is a fault of the file being read, reported with it as an eager reference's
    // would be; what the file holds is checked when it loads.
    std::error_code ec;
    if (!ctx.loadDeferredAssets && !Resources::IsLoaded(asset) &&
        !std::filesystem::exists(Resources::FullPath(asset), ec)) {
        ctx.Error("missing asset \"" + asset + "\"");
        asset.clear();
        component.clear();
        return DeferredRead::Done;
    }
    return DeferredRead::Asset;
}

void WriteDeferredReference(const std::string& asset, const std::string& component, const Object* object,
                            Json& out) {
    if (asset.empty()) {
        WriteReference(object, out);
        return;
    }
    out = Json{{"asset", asset}};
    if (!component.empty())
        out["component"] = component;
}

}  // namespace dw
