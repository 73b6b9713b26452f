#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace dw {

/// A set of vertex numbers of one mesh, one bit a vertex: adding, removing and testing cost the
/// same for any mesh, and a walk visits the members in ascending order over only the words between
/// the lowest and the highest member (a dent's few hundred vertices of a mesh of thousands).
class VertexSet {
public:
    /// Room for the numbers below `count`; the set is emptied.
    void Resize(size_t count) {
        words_.assign((count + 63) / 64, 0);
        low_ = words_.size();
        high_ = 0;
    }
    /// Adds `index` (below the size given to Resize).
    void Add(uint32_t index) {
        const size_t w = index / 64;
        words_[w] |= Bit(index);
        low_ = std::min(low_, w);
        high_ = std::max(high_, w + 1);
    }
    /// Removes `index` when it is a member.
    void Remove(uint32_t index) { words_[index / 64] &= ~Bit(index); }
    /// True when `index` is a member.
    bool Contains(uint32_t index) const { return (words_[index / 64] & Bit(index)) != 0; }
    /// True when the set has no member (the walk's range shrinks as members go).
    bool Empty() const {
        for (size_t w = low_; w < high_; ++w) {
            if (words_[w] != 0)
                return false;
        }
        return true;
    }
    /// Removes every member.
    void Clear() {
        for (size_t w = low_; w < high_; ++w)
            words_[w] = 0;
        low_ = words_.size();
        high_ = 0;
    }
    /// Calls `act(index)` for every member in ascending order and empties the set; `act` must not
    /// change the set. Returns the number of members there were.
    template <class Act>
    int Drain(Act&& act) {
        int count = 0;
        for (size_t w = low_; w < high_; ++w) {
            for (uint64_t bits = words_[w]; bits != 0; bits &= bits - 1, ++count)
                act(static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
            words_[w] = 0;
        }
        low_ = words_.size();
        high_ = 0;
        return count;
    }
    /// Calls `act(index)` for every member in ascending order. `act` may remove the member it is
    /// given, and only that one; the range walked next time shrinks to the members left.
    template <class Act>
    void ForEach(Act&& act) {
        size_t low = words_.size(), high = 0;
        for (size_t w = low_; w < high_; ++w) {
            for (uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
                act(static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
            if (words_[w] != 0) {
                low = std::min(low, w);
                high = w + 1;
            }
        }
        low_ = low;
        high_ = high;
    }

private:
    static uint64_t Bit(uint32_t index) { return uint64_t{1} << (index % 64); }

    std::vector<uint64_t> words_;
    size_t low_ = 0, high_ = 0;  // the words that may hold members: [low_, high_)
};

}  // namespace dw
