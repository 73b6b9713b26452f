#pragma once

#include <algorithm>
#include <cstring>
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
        std::memcpy(Grow(sizeof(T)), &value, sizeof(T));
    }
    /// Adds a string with its length, so that "ab"+"c" and "a"+"bc" differ.
    void Put(const std::string& text) {
        Put(text.size());
        if (!text.empty())
            std::memcpy(Grow(text.size()), text.data(), text.size());
    }
    /// Empties the key, keeping its memory.
    void Clear() { size_ = 0; }
    bool operator==(const UiDrawKey& other) const {
        return size_ == other.size_ &&
               (size_ == 0 || std::memcmp(bytes_.data(), other.bytes_.data(), size_) == 0);
    }

private:
    // Room for `count` more bytes at the end; the buffer only grows, so a key put every frame
    // stops allocating after its first frames.
    unsigned char* Grow(size_t count) {
        if (size_ + count > bytes_.size())
            bytes_.resize(std::max(bytes_.size() * 2, size_ + count));
        unsigned char* at = bytes_.data() + size_;
        size_ += count;
        return at;
    }

    std::vector<unsigned char> bytes_;
    size_t size_ = 0;  // bytes in use
};

}  // namespace dw
