// A cache of values by key that holds at most a budget of their sizes: the least recently used
// go first. What a caller still holds of a value (a shared pointer, say) lives on; the cache only
// forgets it.
#pragma once
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform {

template <typename Key, typename Value>
class BoundedCache {
public:
    explicit BoundedCache(std::size_t budget) : budget_(budget) {}

    // The value held for the key, now the most recently used; null when none is.
    const Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Holds the value (replacing one of the same key) as the most recently used. The least
    // recently used others go until the sizes fit the budget; the newest stays even when it
    // alone is larger.
    const Value& put(const Key& key, Value value, std::size_t size) {
        erase(key);
        order_.push_front(Entry{key, std::move(value), size});
        index_.emplace(key, order_.begin());
        held_ += size;
        while (held_ > budget_ && order_.size() > 1) erase(order_.back().key);
        return order_.front().value;
    }

    void erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        held_ -= it->second->size;
        order_.erase(it->second);
        index_.erase(it);
    }

    void clear() {
        order_.clear();
        index_.clear();
        held_ = 0;
    }

    std::size_t heldSize() const { return held_; }
    std::size_t count() const { return order_.size(); }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t size;
    };
    std::size_t budget_;
    std::size_t held_ = 0;
    std::list<Entry> order_;  // the most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace platform
