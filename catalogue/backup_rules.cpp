/*
 * Turns clock moments into snapshot folder names and back, checking each date before counting its
 * days, and applies the keep and age rules to lists of folder names without touching the disk.
 * snapshotsToPrune works on the sorted, de-duplicated list from newestFirst, while deletedToPrune
 * compares each name's day number with today's. The icon list is written as bar-separated CRLF
 * lines and read back keeping only lines whose two names pass isOwnIconFile. freeName probes the
 * caller's predicate with numbered names until one is free.
 */
#include "catalogue/backup_rules.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/icon_fields.h"
#include "platform/text_rules.h"

namespace catalogue::backup {

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12; dayNumber checks the month before asking. 1900 is not leap (divisible by
    // 100, not 400), while 2000 is.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the usual civil-date count).
long daysFromCivil(int y, int m, int d) {
    // Years are counted from March so that February 29 ends a year; January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Trace of 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080; 4*146097+135080=719468, so
    // the result is 0.
    return era * 146097 + doe - 719468;
}

// The digits of `text` at [at, at + count) as a number, or -1 when one is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // Callers pass ranges inside the name, which the length check in dayNumber guarantees.
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string twoDigits(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return b;
}

}  // namespace

std::string dayName(const Moment& m) {
    char b[16];
    // The remainders keep each field within its width, so "YYYY-MM-DD" and its terminator always
    // fit the buffer.
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", m.year % 10000, m.month % 100, m.day % 100);
    return b;
}

std::string timedName(const Moment& m) { return dayName(m) + "_" + twoDigits(m.hour) + twoDigits(m.minute) + twoDigits(m.second); }

std::optional<long> dayNumber(std::string_view name, bool timedToo) {
    // Checking the length first keeps every index read below in range.
    if (name.size() != 10 && !(timedToo && name.size() == 17)) return std::nullopt;
    if (name[4] != '-' || name[7] != '-') return std::nullopt;
    const int y = digits(name, 0, 4), m = digits(name, 5, 2), d = digits(name, 8, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
    if (name.size() == 17) {
        const int h = digits(name, 11, 2), mi = digits(name, 13, 2), s = digits(name, 15, 2);
        // A non-digit makes digits return -1, which the range tests reject.
        if (name[10] != '_' || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    }
    return daysFromCivil(y, m, d);
}

bool isSnapshotName(std::string_view name) { return dayNumber(name, true).has_value(); }

std::vector<std::string> newestFirst(const std::vector<std::string>& names) {
    std::vector<std::string> snapshots;
    for (const std::string& n : names)
        if (isSnapshotName(n)) snapshots.push_back(n);
    // Names sort as their dates do; a day's timed snapshot, made later, sorts after its daily one.
    std::sort(snapshots.begin(), snapshots.end(), std::greater<>());
    // Duplicates sit side by side after sorting; without this a repeated name would take two of
    // the kept slots.
    snapshots.erase(std::unique(snapshots.begin(), snapshots.end()), snapshots.end());
    return snapshots;
}

std::vector<std::string> snapshotsToPrune(const std::vector<std::string>& names, std::string_view today, std::size_t keep) {
    const std::vector<std::string> all = newestFirst(names);
    const bool hasToday = std::find(all.begin(), all.end(), today) != all.end();
    // Today's snapshot takes one of the kept slots: with keep 10 and today present, nine others
    // stay. With keep 0, today still stays.
    std::size_t room = hasToday && keep > 0 ? keep - 1 : keep;
    std::vector<std::string> gone;
    for (const std::string& n : all) {
        if (n == today) continue;
        if (room > 0) --room;
        else gone.push_back(n);
    }
    return gone;
}

std::vector<std::string> deletedToPrune(const std::vector<std::string>& names, std::string_view today, int days) {
    std::vector<std::string> gone;
    const std::optional<long> now = dayNumber(today);
    if (!now) return gone;
    for (const std::string& n : names)
        if (const std::optional<long> d = dayNumber(n); d && *now - *d > days) gone.push_back(n);
    return gone;
}

std::string menuLabel(std::string_view name) {
    // Only the 17-character timed form is reshaped; any other name is shown as it is.
    if (name.size() != 17) return std::string(name);
    return std::string(name.substr(0, 10)) + " " + std::string(name.substr(11, 2)) + ":" + std::string(name.substr(13, 2)) + ":" +
           std::string(name.substr(15, 2)) + "（恢复前）";
}

std::string formatIconList(const IconList& list) {
    std::string text;
    for (const auto& [icon, kept] : list) text += icon + "|" + kept + "\r\n";
    return text;
}

IconList parseIconList(std::string_view text) {
    IconList list;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Accepts both CRLF and bare LF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) continue;
        const std::string_view icon = line.substr(0, bar), kept = line.substr(bar + 1);
        if (isOwnIconFile(icon) && isOwnIconFile(kept)) list.emplace_back(icon, kept);
    }
    return list;
}

std::string keptIconName(std::string_view digestHex, std::string_view icon) {
    // The last four characters, lowercased, serve as the extension: "A.ICO" gives the digest plus
    // ".ico"; a shorter name is used whole.
    return std::string(digestHex) + platform::text::toLowerAscii(icon.substr(icon.size() >= 4 ? icon.size() - 4 : 0));
}

std::string freeName(std::string_view name, const std::function<bool(const std::string&)>& taken) {
    if (!taken(std::string(name))) return std::string(name);
    const std::size_t dot = name.rfind('.');
    // A leading dot counts as part of the stem, so ".ico" becomes ".ico (2)"; "a.ico" becomes "a
    // (2).ico".
    const std::string_view stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string_view ext = stem.size() == name.size() ? std::string_view() : name.substr(dot);
    for (int n = 2;; ++n) {
        std::string candidate = std::string(stem) + " (" + std::to_string(n) + ")" + std::string(ext);
        if (!taken(candidate)) return candidate;
    }
}

}  // namespace catalogue::backup
