/*
 * Returns cached pictures by file name, loading the file and inserting the picture on a miss.
 */
#include "icons/picture_cache.h"

#include "platform/files.h"

namespace icons::picture {

std::shared_ptr<Picture> PictureCache::picture(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    if (const std::shared_ptr<Picture>* held = cache_.find(fileName)) return *held;
    std::shared_ptr<Picture> fresh = pictureOf(platform::files::readFileOrEmpty(folder_ + fileName));
    // The size is taken before the pointer is moved into the cache, which stores the picture with
    // this size.
    const std::size_t size = sizeOf(*fresh);
    return cache_.put(fileName, std::move(fresh), size);
}

}  // namespace icons::picture
