/*
 * Copies one icon group out of a module or an icon file as a complete icon file, and cuts an icon
 * file down to its largest image. In a module, RT_GROUP_ICON names are enumerated up to the wanted
 * position. Each RT_ICON resource that the group directory names is then copied into an IconImage.
 * iconFileBytes lays the images out behind a new directory. Files are written only when there are
 * bytes to write.
 */
#include "icons/extraction.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "icons/ico_format.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/modules.h"
#include "platform/text_rules.h"

namespace icons {

namespace {

// The resource name at a position of the enumeration: a string or a numeric identifier.
struct GroupSearch {
    int wanted = 1;
    int seen = 0;
    std::wstring name;
    WORD id = 0;
    bool found = false;
};

BOOL CALLBACK onGroupName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) noexcept {
    auto* s = reinterpret_cast<GroupSearch*>(param);
    // Positions count from 1: with wanted 3, the first two names are skipped, and the third stops
    // the enumeration by returning FALSE.
    if (++s->seen < s->wanted) return TRUE;
    s->found = true;
    if (IS_INTRESOURCE(name)) s->id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    else s->name = name;  // the pointer lives only during the enumeration
    return FALSE;
}

std::string_view resourceBytes(HMODULE module, HRSRC resource) {
    if (!resource) return {};
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? std::string_view(static_cast<const char*>(data), SizeofResource(module, resource)) : std::string_view();
}

std::optional<std::vector<IconImage>> moduleGroup(HMODULE module, int position) {
    if (!module) return std::nullopt;
    GroupSearch search;
    search.wanted = position;
    EnumResourceNamesW(module, RT_GROUP_ICON, onGroupName, reinterpret_cast<LONG_PTR>(&search));
    if (!search.found) return std::nullopt;
    // An empty name means the match was an integer identifier, which is rebuilt as a resource
    // pointer for FindResourceW.
    const wchar_t* name = search.name.empty() ? MAKEINTRESOURCEW(search.id) : search.name.c_str();
    auto group = readGroupDirectory(resourceBytes(module, FindResourceW(module, name, RT_GROUP_ICON)));
    if (!group || group->empty()) return std::nullopt;
    std::vector<IconImage> images;
    for (const GroupImage& g : *group) {
        std::string_view data = resourceBytes(module, FindResourceW(module, MAKEINTRESOURCEW(g.id), RT_ICON));
        // A single missing or empty icon resource makes the whole group count as absent.
        if (data.empty()) return std::nullopt;
        images.push_back(g.fields);
        // The bytes are copied out of the module's memory, because iconGroupBytes unloads the
        // module when its block ends.
        images.back().data = std::string(data);
    }
    return images;
}

// The last three characters (not bytes: a GBK trail byte can be a letter), lower-cased.
std::string kindOf(std::string_view path) {
    const std::vector<std::string> characters = platform::text::splitCharacters(path);
    std::string last;
    // The loop starts at the third-last character, or at 0 for paths of fewer than three
    // characters.
    for (std::size_t i = characters.size() < 3 ? 0 : characters.size() - 3; i < characters.size(); ++i) last += characters[i];
    return platform::text::toLowerAscii(last);
}

}  // namespace

std::optional<std::string> iconGroupBytes(std::string_view modulePath, int position) {
    if (position < 1) position = 1;
    const std::string kind = kindOf(modulePath);
    std::optional<std::vector<IconImage>> images;
    if (kind == "exe" || kind == "dll" || kind == "icl") {
        platform::win::UniqueLibrary module = platform::modules::loadAsData(modulePath);
        images = moduleGroup(module.get(), position);
    } else if (kind == "ico" && position == 1) {
        if (auto bytes = platform::files::readWholeFile(modulePath)) images = iconFileImages(*bytes);
    }
    if (!images) return std::nullopt;
    return iconFileBytes(*images);
}

std::optional<std::string> moduleIconGroupBytes(HMODULE module, int position) {
    auto images = moduleGroup(module, position < 1 ? 1 : position);
    if (!images) return std::nullopt;
    return iconFileBytes(*images);
}

void extractIconGroup(std::string_view modulePath, int position, std::string_view iconPath) {
    if (auto bytes = iconGroupBytes(modulePath, position)) platform::files::writeFileAtomically(iconPath, *bytes);
}

std::string reducedIcon(std::string bytes) {
    if (bytes.empty()) return bytes;
    // Bytes that cannot be reduced come back as they are, just as a file reduced in place would
    // keep them.
    return largestImageBytes(bytes).value_or(std::move(bytes));
}

void reduceToLargestImage(std::string_view inputPath, std::string_view outputPath) {
    auto bytes = platform::files::readWholeFile(inputPath);
    if (!bytes || bytes->empty()) return;
    auto reduced = largestImageBytes(*bytes);
    // The write is skipped only when it would put the same bytes back into the same file.
    if (reduced && (*reduced != *bytes || inputPath != outputPath)) platform::files::writeFileAtomically(outputPath, *reduced);
}

}  // namespace icons
