/*
 * Turns the C++ type of a field into four functions that work through a void pointer, with the
 * branch for each kind of type picked at compile time. Numbers, enums and fixed-size vectors are
 * checked before they are assigned, so a rejected JSON value leaves the old one in place and is
 * reported through the read context. Arrays and reflected records recurse into their elements or
 * members, down to the plain kinds. Copying carries references over as they are, so pointing a
 * copied field at copied objects takes a Remap after the Copy.
 */
#pragma once
// The field operations behind FieldCollector: reading, writing, copying and remapping each kind of
// serialized field. Included by the files that instantiate a Reflect with a FieldCollector (type
// registration, JsonUtility); everything else sees only Reflection.h.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeRegistry.h"

namespace dw {

namespace detail {

/// Whether a finite double converts to the number type T without leaving its range (outside it
/// the conversion is undefined).
template <class T>
bool FitsFloat(double v) {
    // For whole-number targets the bounds are open and one wider than the type, because the
    // conversion drops the fraction. With a 32-bit int, 2147483647.5 passes and becomes
    // 2147483647, while 2147483648.0 fails.
    if constexpr (std::is_floating_point_v<T>)
        return std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max());
    else
        return v > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
               v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
}

// Reads one bool, integer or floating-point value. Each check returns before the assignment, so
// the field changes only when the value has the right kind and fits T.
template <class T>
void ReadNumber(T& field, const nlohmann::json& value, ReadContext& ctx) {
    // bool has to be tested first: it also counts as an integral type and would otherwise accept 0
    // and 1 but refuse true and false.
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            return ctx.Error("expected true or false, found " + JsonKindName(value));
        field = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // This goes by how the number is stored, so 3.0 is refused for an integer field although
        // it has no fraction.
        if (!value.is_number_integer())
            return ctx.Error("expected a whole number, found " + JsonKindName(value));
        // The JSON library keeps unsigned and signed integers apart, and each is fetched in its
        // own 64-bit type so that no value wraps before the range check. For a uint8_t field, 300
        // fails in this branch and -1 fails in the other.
        if (value.is_number_unsigned()) {
            auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                return ctx.Error("number " + value.dump() + " is out of range");
            field = static_cast<T>(v);
        } else {
            auto v = value.get<int64_t>();
            // A signed value can still be positive when the JSON was built in code instead of
            // parsed. The upper bound is compared as unsigned so that the maximum of uint64_t does
            // not turn into -1, and the v > 0 test keeps negative values from wrapping to huge
            // ones there.
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                return ctx.Error("number " + value.dump() + " is out of range");
            field = static_cast<T>(v);
        }
    } else {
        if (!value.is_number())
            return ctx.Error("expected a number, found " + JsonKindName(value));
        double v = value.get<double>();
        // NaN would fail the range check too, but testing it here gives it a message of its own.
        if (!std::isfinite(v))
            return ctx.Error("number is not finite");
        if (!FitsFloat<T>(v))
            return ctx.Error("number " + value.dump() + " is out of range");
        field = static_cast<T>(v);
    }
}

template <int N, class T>
void ReadFloats(T* out, const nlohmann::json& value, ReadContext& ctx) {
    if (!value.is_array() || value.size() != N)
        return ctx.Error("expected an array of " + std::to_string(N) + " numbers, found " +
                         JsonKindName(value));
    // Values gather here first, so [1, 2, "x"] leaves all three components of a vec3 as they were
    // instead of changing the first two.
    T tmp[N];
    for (int i = 0; i < N; ++i) {
        if (!value[i].is_number())
            return ctx.Error("expected numbers in the array");
        double v = value[i].get<double>();
        if (!std::isfinite(v))
            return ctx.Error("number is not finite");
        if (!FitsFloat<T>(v))
            return ctx.Error("number " + value[i].dump() + " is out of range");
        tmp[i] = static_cast<T>(v);
    }
    for (int i = 0; i < N; ++i)
        out[i] = tmp[i];
}

/// The double whose shortest decimal form is the float's shortest form (0.8f writes as 0.8).
double ShortestFloat(float value);
void ReadQuat(glm::quat& q, const nlohmann::json& value, ReadContext& ctx);
void WriteQuat(const glm::quat& q, Json& out);
void ReadColor(Color& c, const nlohmann::json& value, ReadContext& ctx);
void ReadString(std::string& s, const nlohmann::json& value, ReadContext& ctx);
void ReadLayerMask(LayerMask& mask, const nlohmann::json& value, ReadContext& ctx);
// The record functions get no pointer to the record itself: the collected entries have to lead to
// its members, so they are of use only while that record stays where it is.
void ReadRecordFields(std::vector<FieldInfo>& fields, const nlohmann::json& value, ReadContext& ctx);
void WriteRecordFields(const std::vector<FieldInfo>& fields, Json& out);
void RemapRecordFields(const std::vector<FieldInfo>& fields, const RemapContext& ctx);

}  // namespace detail

// The operations for one field type F. The pointers passed in must address a real F, since the
// casts from void are unchecked.
template <class F>
struct FieldOpsFor {
    static void Read(void* p, const nlohmann::json& value, ReadContext& ctx) {
        F& field = *static_cast<F*>(p);
        if constexpr (std::is_arithmetic_v<F>) {
            detail::ReadNumber(field, value, ctx);
        } else if constexpr (std::is_enum_v<F>) {
            static_assert(HasEnumNames<F>, "enum fields need an EnumTraits specialisation");
            if (!value.is_string())
                return ctx.Error("expected an enum member name, found " + JsonKindName(value));
            auto parsed = EnumFromName<F>(value.get<std::string>());
            if (!parsed)
                return ctx.Error("unknown member \"" + value.get<std::string>() + "\"");
            field = *parsed;
        } else if constexpr (std::is_same_v<F, std::string>) {
            detail::ReadString(field, value, ctx);
        } else if constexpr (std::is_same_v<F, glm::vec2>) {
            detail::ReadFloats<2>(&field.x, value, ctx);
        } else if constexpr (std::is_same_v<F, glm::vec3>) {
            detail::ReadFloats<3>(&field.x, value, ctx);
        } else if constexpr (std::is_same_v<F, glm::vec4>) {
            detail::ReadFloats<4>(&field.x, value, ctx);
        } else if constexpr (std::is_same_v<F, glm::ivec2>) {
            detail::ReadFloats<2>(&field.x, value, ctx);
        } else if constexpr (std::is_same_v<F, glm::quat>) {
            detail::ReadQuat(field, value, ctx);
        } else if constexpr (std::is_same_v<F, Color>) {
            detail::ReadColor(field, value, ctx);
        } else if constexpr (std::is_same_v<F, LayerMask>) {
            detail::ReadLayerMask(field, value, ctx);
        } else if constexpr (IsRef<F>::value) {
            using T = std::remove_pointer_t<decltype(std::declval<F>().Get())>;
            // An explicit null clears the reference, unlike a value that fails to resolve.
            if (value.is_null()) {
                field.Reset();
                return;
            }
            // A reference that resolves to nothing is reported and leaves the field as it was.
            if (T* typed = ReferencedAs<T>(ResolveReference(value, ctx, std::is_same_v<T, GameObject>), ctx))
                field = Ref<T>(typed);
        } else if constexpr (IsVector<F>::value) {
            using E = typename F::value_type;
            if (!value.is_array())
                return ctx.Error("expected an array, found " + JsonKindName(value));
            // The array is built aside and replaces the old contents as a whole, so its length
            // follows the JSON and nothing is merged. An element whose read returns early keeps
            // its value-initialised state, such as 0 for a number.
            F result(value.size());
            std::string fieldName = ctx.at.field;
            for (size_t i = 0; i < value.size(); ++i) {
                // Errors inside an element then name its place: the third entry of `points`
                // reports as points[2], and nested arrays add further indexes. The plain name is
                // put back after the loop for whatever is read next.
                ctx.at.field = fieldName + "[" + std::to_string(i) + "]";
                FieldOpsFor<E>::Read(&result[i], value[i], ctx);
            }
            ctx.at.field = fieldName;
            field = std::move(result);
        } else if constexpr (ReflectedRecord<F>) {
            FieldCollector fields;
            field.Reflect(fields);
            detail::ReadRecordFields(fields.fields, value, ctx);
        } else if constexpr (requires { field.ReadField(value, ctx); }) {
            field.ReadField(value, ctx);
        } else {
            // The condition depends on F, so it fails only when a type that matched no branch
            // above is instantiated.
            static_assert(sizeof(F) == 0, "this field type cannot be serialized");
        }
    }

    static void Write(const void* p, Json& out) {
        const F& field = *static_cast<const F*>(p);
        // float is split from the other numbers because widening it directly would write 0.8f as
        // 0.800000011920929.
        if constexpr (std::is_same_v<F, float>) {
            out = detail::ShortestFloat(field);
        } else if constexpr (std::is_arithmetic_v<F>) {
            out = field;
        } else if constexpr (std::is_enum_v<F>) {
            // A value without a listed member is written as an empty string.
            out = std::string(EnumToName(field));
        } else if constexpr (std::is_same_v<F, std::string>) {
            out = field;
        } else if constexpr (std::is_same_v<F, glm::vec2> || std::is_same_v<F, glm::ivec2>) {
            out = Json::array({field.x, field.y});
        } else if constexpr (std::is_same_v<F, glm::vec3>) {
            out = Json::array({field.x, field.y, field.z});
        } else if constexpr (std::is_same_v<F, glm::vec4>) {
            out = Json::array({field.x, field.y, field.z, field.w});
        } else if constexpr (std::is_same_v<F, glm::quat>) {
            detail::WriteQuat(field, out);
        } else if constexpr (std::is_same_v<F, Color>) {
            out = Json::array({field.r, field.g, field.b, field.a});
        } else if constexpr (std::is_same_v<F, LayerMask>) {
            out = field.value;
        } else if constexpr (IsRef<F>::value) {
            WriteReference(field.Get(), out);
        } else if constexpr (IsVector<F>::value) {
            out = Json::array();
            for (const auto& e : field) {
                Json item;
                FieldOpsFor<typename F::value_type>::Write(&e, item);
                out.push_back(std::move(item));
            }
        } else if constexpr (ReflectedRecord<F>) {
            FieldCollector fields;
            // Write receives a const field, while the Reflect call shared with Read and Remap
            // works on a mutable one. The cast bridges the two, and the collected fields are only
            // passed on for writing.
            const_cast<F&>(field).Reflect(fields);
            detail::WriteRecordFields(fields.fields, out);
        } else if constexpr (requires { field.WriteField(out); }) {
            field.WriteField(out);
        }
    }

    static void Copy(void* dst, const void* src) {
        if constexpr (std::is_copy_assignable_v<F>) {
            *static_cast<F*>(dst) = *static_cast<const F*>(src);
        } else {
            static_assert(sizeof(F) == 0, "serialized fields must be copy-assignable");
        }
    }

    // Redirects references after a copy. A target found in the map is replaced by its counterpart;
    // null and targets outside the map stay, so a copied object goes on pointing at things that
    // were not copied with it.
    static void Remap(void* p, const RemapContext& ctx) {
        F& field = *static_cast<F*>(p);
        if constexpr (IsRef<F>::value) {
            using T = std::remove_pointer_t<decltype(field.Get())>;
            if (auto* old = field.Get()) {
                auto it = ctx.map.find(old);
                // The cast is unchecked, so the map must pair each object with one that is also a
                // T.
                if (it != ctx.map.end())
                    field = Ref<T>(static_cast<T*>(it->second));
            }
        } else if constexpr (IsVector<F>::value) {
            // Arrays of plain values such as numbers or strings hold no references, so for them
            // the loop is not compiled at all.
            if constexpr (IsRef<typename F::value_type>::value || IsVector<typename F::value_type>::value ||
                          ReflectedRecord<typename F::value_type>) {
                for (auto& e : field)
                    FieldOpsFor<typename F::value_type>::Remap(&e, ctx);
            }
        } else if constexpr (ReflectedRecord<F>) {
            FieldCollector fields;
            field.Reflect(fields);
            detail::RemapRecordFields(fields.fields, ctx);
        } else if constexpr (requires { field.RemapReferences(ctx); }) {
            field.RemapReferences(ctx);
        }
    }

    // One table exists per field type. Taking all four addresses instantiates all four functions,
    // so an unsupported type fails to compile as soon as its table is used, even if it is never
    // read.
    static constexpr FieldOps ops{&Read, &Write, &Copy, &Remap};
};

}  // namespace dw
