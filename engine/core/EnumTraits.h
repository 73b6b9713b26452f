#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace dw {

/// Specialise for each serialized enum: `static constexpr std::pair<E, const char*> members[] = {...};`
template <class E>
struct EnumTraits;

/// True when E has member names for content.
template <class E>
concept HasEnumNames = requires {
    EnumTraits<E>::members;
};

/// The member name of `value`, or "" when it has none.
template <class E>
std::string_view EnumToName(E value) {
    if constexpr (HasEnumNames<E>) {
        for (const auto& [member, name] : EnumTraits<E>::members) {
            if (member == value)
                return name;
        }
    }
    return "";
}

/// The member named `name`, or nothing.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [member, memberName] : EnumTraits<E>::members) {
        if (name == memberName)
            return member;
    }
    return std::nullopt;
}

}  // namespace dw

/// Declares the content names of an enum's members: DW_ENUM_NAMES(Mode, {Mode::A, "A"}, {Mode::B, "B"}).
#define DW_ENUM_NAMES(EnumType, ...)                                                 \
    template <>                                                                      \
    struct dw::EnumTraits<EnumType> {                                                \
        static constexpr std::pair<EnumType, const char*> members[] = {__VA_ARGS__}; \
    }
