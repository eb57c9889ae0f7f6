// The category file: records of four fields, name@#@#target@#@#arguments@#@#icon$%$%, with
// "null" standing for an empty field. And the token that keeps stored targets independent of
// the installation folder.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace category_format {

inline constexpr const char* kFieldSeparator = "@#@#";
inline constexpr const char* kRecordSeparator = "$%$%";
inline constexpr const char* kOrderSeparator = "#@#@#";  // between names in the stored category order
inline constexpr const char* kEmptyMarker = "null";
inline constexpr const char* kRunDirToken = "##APP##";

struct Record {
    std::string name, target, arguments, icon;
};

// A record with fewer than four fields reads its missing fields as empty.
std::vector<Record> parseCategoryText(std::string_view text);
std::string formatCategoryText(const std::vector<Record>& records);

// "##APP##" stands for the run directory followed by a backslash (exact, case-sensitive).
std::string expandRunDir(std::string_view stored, std::string_view runDirectory);
std::string collapseRunDir(std::string_view path, std::string_view runDirectory);

// True when the text holds one of the format's separators and so cannot be stored as it is.
bool holdsSeparator(std::string_view text);
// The text with every separator made harmless (its last character replaced by the full-width
// form), for names that come from file names rather than from the user.
std::string withoutSeparators(std::string_view text);

}  // namespace category_format
