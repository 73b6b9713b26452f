#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dw {

/// The id of one subscription to an Event, for Unsubscribe; 0 is none.
using SubscriptionId = uint64_t;

/// A multicast event. A subscriber may remove itself or others while the event is raised; a
/// removed subscriber is not called afterwards, and one added meanwhile waits for the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; `owner` (optional) lets UnsubscribeAll remove every handler of one object.
    SubscriptionId Subscribe(Handler handler, const void* owner = nullptr) {
        SubscriptionId id = ++lastId_;
        entries_.push_back({id, owner, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    /// Removes one handler; unknown ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    /// Removes every handler added with `owner`.
    void UnsubscribeAll(const void* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }
    /// True when the subscription is still in place.
    bool IsSubscribed(SubscriptionId id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }
    /// Number of handlers.
    size_t Count() const { return entries_.size(); }
    /// Removes every handler.
    void Clear() { entries_.clear(); }
    /// Calls every handler subscribed when raising began and still subscribed when its turn comes.
    void Invoke(Args... args) {
        // Entries stay in id order (ids only grow, removal keeps the order), so the walk goes by id
        // rather than over a copy of the list: raising allocates nothing.
        const SubscriptionId last = lastId_;
        for (SubscriptionId done = 0;;) {
            auto next = std::upper_bound(entries_.begin(), entries_.end(), done,
                                         [](SubscriptionId id, const Entry& e) { return id < e.id; });
            if (next == entries_.end() || next->id > last)
                return;
            done = next->id;
            std::shared_ptr<Handler> handler = next->handler;  // the handler may unsubscribe itself
            (*handler)(args...);
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        const void* owner;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    SubscriptionId lastId_ = 0;
};

}  // namespace dw
