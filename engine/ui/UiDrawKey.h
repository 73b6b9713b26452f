#pragma once

#include <string>
#include <type_traits>
#include <vector>

namespace dw {

/// The inputs of a graphic's drawing as raw bytes: a graphic whose key reads the same as at its
/// last drawing would draw the same triangles, so the UI pass reuses them. Keys grow in place and
/// keep their memory, so a frame that changes nothing allocates nothing.
class UiDrawKey {
public:
    /// Adds one value of a type without padding (numbers, enums, GLM vectors and matrices).
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* raw = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
    }
    /// Adds a string with its length, so that "ab"+"c" and "a"+"bc" differ.
    void Put(const std::string& text) {
        Put(text.size());
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    /// Empties the key, keeping its memory.
    void Clear() { bytes_.clear(); }
    bool operator==(const UiDrawKey& other) const { return bytes_ == other.bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace dw
