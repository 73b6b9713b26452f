/*
 * Converts between JSON values and the fields of reflected objects, and resolves references
 * between objects. Record functions walk a list of collected fields and hand each to its type's
 * operations; the readers for rotations, colours, strings and layer masks check the JSON kind
 * before they convert. Problems go to the read context, whose current field path is extended while
 * a record is read. References are resolved through the same context, by id or by asset path, and
 * then narrowed to a named component when one is given.
 */
#include "engine/core/Reflection.h"

#include "engine/core/FieldOps.h"

#include <set>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace dw {

// The parser's number type decides the wording: 3 is "a whole number" while 3.0 is "a number".
std::string JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "an unsupported value";
    }
}

// Searches only the asset's root, by exact type name, and returns the first match. An asset that
// is not a game object ends in the same error when a component is asked for.
Object* ReadContext::LoadAsset(const std::string& path, const std::string& component) {
    Object* asset = Resources::LoadObject(path);
    if (!asset) {
        Error("missing asset \"" + path + "\"");
        return nullptr;
    }
    if (component.empty())
        return asset;
    if (auto* go = dynamic_cast<GameObject*>(asset)) {
        for (const auto& c : go->components()) {
            if (c->TypeName() == component)
                return c.get();
        }
    }
    Error("asset \"" + path + "\" has no " + component + " on its root");
    return nullptr;
}

GameObject* AsGameObject(Object* object) {
    return dynamic_cast<GameObject*>(object);
}

Object* OwningGameObject(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        return go;
    if (auto* c = dynamic_cast<Component*>(object))
        return c->gameObject();
    return nullptr;
}

// The first match in component order wins. ReferencedAs passes a dynamic_cast test, so derived
// types match here, whereas ComponentNamed compares exact type names.
Object* FindComponentByType(GameObject& go, bool (*matches)(Object*)) {
    for (const auto& c : go.components()) {
        if (matches(c.get()))
            return c.get();
    }
    return nullptr;
}

namespace {

Object* ComponentNamed(GameObject& go, const std::string& typeName) {
    for (const auto& c : go.components()) {
        if (c->TypeName() == typeName)
            return c.get();
    }
    return nullptr;
}

// Climbs from the object to its root, putting each parent's name in front: Hand under Arm under
// Body gives "Body/Arm/Hand".
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

bool ReadReferenceNames(const nlohmann::json& value, ReadContext& ctx, std::string& asset,
                        std::string& component) {
    // Names are gathered in locals first, so a failure on the second key leaves both outputs as
    // they were.
    std::string readComponent, readAsset;
    if (auto it = value.find("component"); it != value.end()) {
        if (!it->is_string()) {
            ctx.Error("the reference's \"component\" must be a type name");
            return false;
        }
        readComponent = it->get<std::string>();
    }
    // With a "ref" present the asset key is not even checked for its kind, and the asset name
    // comes back empty.
    if (auto it = value.find("asset"); it != value.end() && !value.contains("ref")) {
        if (!it->is_string()) {
            ctx.Error("the reference's \"asset\" must be a resource path");
            return false;
        }
        readAsset = it->get<std::string>();
    }
    asset = std::move(readAsset);
    component = std::move(readComponent);
    return true;
}

// An id takes precedence over an asset path when both keys are present. The result is not checked
// against the type the field wants; ReferencedAs does that.
Object* ResolveReference(const nlohmann::json& value, ReadContext& ctx, bool wantGameObject) {
    (void)wantGameObject;
    if (!value.is_object()) {
        ctx.Error("expected a reference {\"ref\": id} or {\"asset\": path}, found " + JsonKindName(value));
        return nullptr;
    }
    std::string asset, component;
    if (!ReadReferenceNames(value, ctx, asset, component))
        return nullptr;
    if (auto it = value.find("ref"); it != value.end()) {
        if (!it->is_string()) {
            ctx.Error("the reference's \"ref\" must be an id string");
            return nullptr;
        }
        Object* found = ctx.LookupId(it->get<std::string>());
        if (!found) {
            ctx.Error("reference to missing id \"" + it->get<std::string>() + "\"");
            return nullptr;
        }
        if (!component.empty()) {
            // The id may belong to a component; the search then starts from its game object, so it
            // can return a different component of the same object.
            GameObject* go = dynamic_cast<GameObject*>(OwningGameObject(found));
            Object* c = go ? ComponentNamed(*go, component) : nullptr;
            if (!c)
                ctx.Error("object \"" + it->get<std::string>() + "\" has no " + component);
            return c;
        }
        return found;
    }
    if (value.contains("asset"))
        return ctx.LoadAsset(asset, component);
    ctx.Error("expected a reference {\"ref\": id} or {\"asset\": path}");
    return nullptr;
}

// Writes hierarchy paths, not the ids that LookupId takes, and a null object as JSON null. Objects
// that are neither game objects nor components are written as assets under their name.
void WriteReference(const Object* object, Json& out) {
    if (!object) {
        out = nullptr;
        return;
    }
    if (auto* go = dynamic_cast<const GameObject*>(object)) {
        out = Json{{"ref", PathOf(go)}};
    } else if (auto* c = dynamic_cast<const Component*>(object)) {
        out = Json{{"ref", PathOf(c->gameObject())}, {"component", c->TypeName()}};
    } else {
        out = Json{{"asset", object->name()}};
    }
}

namespace detail {

double ShortestFloat(float value) {
    // Infinity and NaN skip the trip through decimal text and are only widened.
    if (!std::isfinite(value))
        return static_cast<double>(value);
    return std::strtod(ShortestText(value).c_str(), nullptr);
}

void ReadQuat(glm::quat& q, const nlohmann::json& value, ReadContext& ctx) {
    if (value.is_array() && value.size() == 3) {
        glm::vec3 euler;
        ReadFloats<3>(&euler.x, value, ctx);
        q = QuatFromEuler(euler);
        return;
    }
    if (value.is_array() && value.size() == 4) {
        glm::vec4 v;
        ReadFloats<4>(&v.x, value, ctx);
        // The glm constructor takes w first, while the JSON array holds it last.
        glm::quat read(v.w, v.x, v.y, v.z);
        // Normalizing divides by the length, so a near-zero quaternion is refused and q keeps its
        // value. Other lengths are accepted: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        if (glm::length(read) < 1e-6f)
            return ctx.Error("the quaternion has zero length");
        q = glm::normalize(read);
        return;
    }
    ctx.Error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w], found " + JsonKindName(value));
}

// Writes the three-element form, which ReadQuat takes as Euler angles.
void WriteQuat(const glm::quat& q, Json& out) {
    glm::vec3 e = EulerFromQuat(q);
    out = Json::array({e.x, e.y, e.z});
}

void ReadColor(Color& c, const nlohmann::json& value, ReadContext& ctx) {
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        if (!s.empty() && s[0] == '#')
            s = s.substr(1);
        // Checking length and digits first means std::stoi below cannot throw. The leading # is
        // optional.
        if ((s.size() != 6 && s.size() != 8) ||
            s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Each channel is two hex digits starting at i: in "FF8000", channel(2) reads "80", which
        // is 128 / 255, about 0.502.
        auto channel = [&](size_t i) {
            return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
        };
        c = Color(channel(0), channel(2), channel(4), s.size() == 8 ? channel(6) : 1.0f);
        return;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a three-element array gives an opaque colour. The target is
        // assigned only after every element has passed, so an error leaves it unchanged.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                return ctx.Error("expected numbers in the colour");
            double channel = value[i].get<double>();
            // The range is tested on the double, because converting a value that float cannot
            // represent is undefined behaviour.
            if (!std::isfinite(channel) || !FitsFloat<float>(channel))
                return ctx.Error("number " + value[i].dump() + " is out of range");
            v[i] = static_cast<float>(channel);
        }
        c = Color(v[0], v[1], v[2], v[3]);
        return;
    }
    ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBBAA\", found " + JsonKindName(value));
}

void ReadString(std::string& s, const nlohmann::json& value, ReadContext& ctx) {
    if (!value.is_string())
        return ctx.Error("expected a string, found " + JsonKindName(value));
    s = value.get<std::string>();
}

void ReadLayerMask(LayerMask& mask, const nlohmann::json& value, ReadContext& ctx) {
    // Non-negative signed integers count too; negative numbers and fractions fall through to the
    // final error.
    if (value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0)) {
        // Compared at 64 bits, so 4294967296 is reported instead of being cut to 0.
        if (value.get<uint64_t>() > 0xFFFFFFFFull)
            return ctx.Error("layer mask out of range");
        mask.value = static_cast<uint32_t>(value.get<uint64_t>());
        return;
    }
    if (value.is_array()) {
        // Bits gather in a separate mask, so one unknown name leaves the field untouched. An empty
        // list is valid and clears the mask; layers 0 and 5 give 1 | 32 = 33.
        LayerMask result;
        for (const auto& item : value) {
            int layer = item.is_string() ? LayerMask::NameToLayer(item.get<std::string>()) : -1;
            if (layer < 0)
                return ctx.Error("unknown layer " + item.dump());
            result.value |= 1u << layer;
        }
        mask = result;
        return;
    }
    ctx.Error("expected a layer mask (a number or a list of layer names), found " + JsonKindName(value));
}

void ReadRecordFields(std::vector<FieldInfo>& fields, const nlohmann::json& value, ReadContext& ctx) {
    if (!value.is_object())
        return ctx.Error("expected an object of fields, found " + JsonKindName(value));
    // Nested records extend the path they were entered with: under "stats", field "hp" is reported
    // as "stats.hp". The saved prefix is put back at the end, so the caller's later errors name
    // its own field.
    std::string outer = ctx.at.field;
    std::set<std::string> known;
    for (auto& f : fields) {
        known.insert(f.name);
        auto it = value.find(f.name);
        // An absent key is no error; the field keeps the value it already had.
        if (it == value.end())
            continue;
        ctx.at.field = outer.empty() ? f.name : outer + "." + f.name;
        f.ops->read(f.ptr, *it, ctx);
    }
    // A second pass over the JSON keys finds those that matched no field, which the loop over
    // fields cannot see.
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!known.count(it.key()) && !ctx.ignoreUnknownFields) {
            ctx.at.field = outer.empty() ? it.key() : outer + "." + it.key();
            ctx.Error("unknown field");
        }
    }
    ctx.at.field = outer;
}

void WriteRecordFields(const std::vector<FieldInfo>& fields, Json& out) {
    // Starting from an object makes a record without fields come out as {} instead of null.
    out = Json::object();
    for (const auto& f : fields) {
        Json item;
        f.ops->write(f.ptr, item);
        out[f.name] = std::move(item);
    }
}

// The map is only read here, so it must already hold the copies that the fields are to be pointed
// at.
void RemapRecordFields(const std::vector<FieldInfo>& fields, const RemapContext& ctx) {
    for (const auto& f : fields)
        f.ops->remap(f.ptr, ctx);
}

}  // namespace detail

}  // namespace dw
