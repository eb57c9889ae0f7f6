#include "icons/resolver.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "icons/conversion.h"
#include "icons/extraction.h"
#include "icons/icon_key.h"
#include "icons/icon_location.h"
#include "platform/files.h"
#include "platform/md5.h"
#include "platform/registry.h"
#include "platform/shell_link.h"
#include "platform/text_rules.h"

namespace icons {

namespace {

// Positions of the stock pictures in the system's shell32.dll.
constexpr int kFolderPicture = 4;
constexpr int kProgramPicture = 3;
constexpr int kLastResortPicture = 1;
// Attempts at a free key before the last one is taken anyway.
constexpr int kKeyAttempts = 1000;

// Where one resolution writes: the data folder + key + ".ico" or ".bmp".
struct Target {
    std::string key;
    std::string ico;
    std::string bmp;
};

std::string stockLibrary() { return platform::files::systemDirectory() + "shell32.dll"; }

// The directory bit of the attributes; a path that cannot be read has every bit set.
bool isFolderPath(std::string_view path) {
    return (platform::files::attributes(path).value_or(INVALID_FILE_ATTRIBUTES) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool exists(const std::string& path) { return platform::files::attributes(path).has_value(); }

std::string digestOf(std::string_view source) {
    return icons::hexDigits(platform::crypto::md5(source).value_or(icons::fallbackDigest(source)));
}

// The key of the first attempt unless a file of that key already lies in the data folder or
// the key was handed out earlier in the same second without a file being written; then the
// next attempt. So two files of one name resolved in the same second never share a picture.
// Within a second each name resumes after its last attempt, so a burst of one name stays cheap.
std::string newKey(std::string_view fileName, std::string_view dataDirectory) {
    static std::mutex lock;
    static std::string issuedSecond;
    static std::set<std::string> issued;
    static std::map<std::string, int, std::less<>> lastAttempt;

    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string dateTime =
        icons::dateTimeText({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
    std::lock_guard<std::mutex> guard(lock);
    if (dateTime != issuedSecond) {
        issuedSecond = dateTime;
        issued.clear();
        lastAttempt.clear();
    }
    int& attempt = lastAttempt[std::string(fileName)];
    std::string key;
    for (int tries = 0; tries < kKeyAttempts; ++tries) {
        key = digestOf(icons::keySource(dateTime, fileName, ++attempt));
        const std::string base = std::string(dataDirectory) + key;
        if (!issued.count(key) && !exists(base + ".ico") && !exists(base + ".bmp")) break;
    }
    issued.insert(key);
    return key;
}

// Each branch gathers its icon in memory, reduces it to its largest image and writes the icon
// file once; a branch that found nothing writes nothing. The file holds what extracting into it
// and reducing it in place would leave there.
std::string written(const Target& t, const std::optional<std::string>& icon) {
    if (icon) platform::files::writeFileAtomically(t.ico, icons::reducedIcon(*icon));
    return t.key + ".ico";
}

std::string stockPicture(int position, const Target& t) {
    return written(t, icons::iconGroupBytes(stockLibrary(), position));
}

std::optional<std::string> programBranch(std::string_view path, std::string_view extension, const Target& t) {
    if (extension != "exe") return std::nullopt;
    auto icon = icons::iconGroupBytes(path, 1);
    if (!icon) icon = icons::iconGroupBytes(stockLibrary(), kProgramPicture);
    if (!icon) icon = icons::iconGroupBytes(stockLibrary(), kLastResortPicture);
    return written(t, icon);
}

std::string fileTypeBranch(std::string_view extension, const Target& t) {
    const std::string type = platform::registry::readText(HKEY_CLASSES_ROOT, "." + std::string(extension) + "\\");
    const std::string defaultIcon = platform::registry::readText(HKEY_CLASSES_ROOT, type + "\\DefaultIcon\\");
    const icons::IconLocation location = icons::splitIconLocation(defaultIcon);
    std::optional<std::string> icon;
    if (!location.file.empty()) {
        // A negative index names an icon resource: drawn, and written even when nothing was drawn.
        // The registry counts icons from 0, group positions from 1: index 1 is the second group,
        // as the shell shows it.
        icon = location.index < 0 ? icons::renderedIcon(location.file, location.index)
                                  : icons::iconGroupBytes(location.file, icons::positionOfIndex(location.index));
    } else {
        if (platform::files::entryExists(defaultIcon)) {
            icon = icons::iconGroupBytes(defaultIcon, 1);
        } else {
            const std::string command = platform::registry::readText(HKEY_CLASSES_ROOT, type + "\\shell\\open\\command\\");
            icon = icons::iconGroupBytes(platform::text::textBetween(command, "\"", "\""), 1);
        }
        if (!icon) icon = icons::iconGroupBytes(stockLibrary(), kLastResortPicture);
    }
    return written(t, icon);
}

std::string lowerExtension(std::string_view path) {
    return platform::text::toLowerAscii(platform::text::extensionOf(platform::text::keyFileName(path)));
}

std::string shortcutBranch(std::string_view path, const Target& t, ResolvedIcon& r) {
    r.isShortcut = true;
    const platform::shell_link::LinkFields link = platform::shell_link::read(path).value_or(platform::shell_link::LinkFields{});
    r.shortcutTarget = link.target;
    r.shortcutArguments = link.arguments;
    if (!link.iconLocation.empty() && link.iconLocation != ",0") {
        const icons::IconLocation location = icons::splitIconLocation(link.iconLocation);
        return written(t, icons::renderedIcon(location.file, location.index));
    }
    // A shortcut to a place outside the file system (or no readable shortcut) has no file to
    // take a picture from.
    if (link.target.empty()) return stockPicture(kLastResortPicture, t);
    if (icons::writeThumbnail(link.target, t.bmp)) return t.key + ".bmp";
    const std::string extension = lowerExtension(link.target);
    if (auto name = programBranch(link.target, extension, t)) return *name;
    return fileTypeBranch(extension, t);
}

}  // namespace

ResolvedIcon resolveIcon(std::string_view path, std::string_view dataDirectory) {
    ResolvedIcon r;
    Target t;
    t.key = newKey(platform::text::keyFileName(path), dataDirectory);
    t.ico = std::string(dataDirectory) + t.key + ".ico";
    t.bmp = std::string(dataDirectory) + t.key + ".bmp";
    const std::string extension = lowerExtension(path);

    if (isFolderPath(path)) {
        r.keepFullName = true;
        r.iconName = stockPicture(kFolderPicture, t);
    } else if (icons::writeThumbnail(path, t.bmp)) {
        r.iconName = t.key + ".bmp";
    } else if (extension == "lnk") {
        r.iconName = shortcutBranch(path, t, r);
    } else if (auto name = programBranch(path, extension, t)) {
        r.iconName = *name;
    } else {
        r.iconName = fileTypeBranch(extension, t);
    }
    return r;
}

}  // namespace icons
