// The tiles' pictures by icon file name: each file is read and decoded once, when a tile first
// shows it, and shared by every tile that shows it. The cache holds a bounded amount, the least
// recently shown going first, so memory follows what shows rather than what the catalogue holds.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "icons/picture_control.h"
#include "platform/bounded_cache.h"

namespace icons::picture {

class PictureCache {
public:
    static constexpr std::size_t kBudget = 64u << 20;

    // folder ends with a backslash.
    explicit PictureCache(std::string folder, std::size_t budget = kBudget) : folder_(std::move(folder)), cache_(budget) {}

    // The picture of an icon file of the folder; null for an empty name. A file that cannot be
    // read shows nothing, until the cache is dropped.
    std::shared_ptr<Picture> picture(const std::string& fileName);
    // Forgets every picture: the files may hold new pictures under the same names.
    void drop() { cache_.clear(); }
    std::size_t heldSize() const { return cache_.heldSize(); }

private:
    std::string folder_;
    platform::BoundedCache<std::string, std::shared_ptr<Picture>> cache_;
};

}  // namespace icons::picture
