// The category file: records of four fields, name@#@#target@#@#arguments@#@#icon$%$%, with
// "null" standing for an empty field. And the token that keeps stored targets independent of
// the installation folder.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/launch_item.h"

namespace catalogue::category_format {

inline constexpr const char* kFieldSeparator = "@#@#";
inline constexpr const char* kRecordSeparator = "$%$%";
inline constexpr const char* kOrderSeparator = "#@#@#";  // between names in the stored category order
inline constexpr const char* kEmptyMarker = "null";
inline constexpr const char* kRunDirToken = "##APP##";

// The file holds launch items as they are: its four fields are the item's.
// The text is read by its length: a zero byte is data. A record with fewer than four fields reads
// its missing fields as empty; an empty record (two record separators in a row) is no record; a
// lead byte alone at the very end (a file cut inside a character) is dropped.
std::vector<LaunchItem> parseCategoryText(std::string_view text);
// Every field is written so that it reads back as itself: one that would run into the separator
// after it (it holds one, ends with its beginning, or ends in half a character) is written as
// withoutSeparators gives it. So the text always reads back as as many records as were written.
std::string formatCategoryText(const std::vector<LaunchItem>& records);

// A field as a caption shows it: a zero byte as a blank, since the window's texts end at one.
std::string displayText(std::string_view field);

// "##APP##" stands for the run directory followed by a backslash (exact, case-sensitive).
std::string expandRunDir(std::string_view stored, std::string_view runDirectory);
std::string collapseRunDir(std::string_view path, std::string_view runDirectory);

// True when the text cannot be stored as it is before any of the separators: it holds one, its end
// and the separator after it would form one earlier ("abc@#" before "@#@#", "a#@" before "#@#@#"),
// or it ends in a lone lead byte that would swallow the separator's first byte.
bool holdsSeparator(std::string_view text);
// The text made storable: every separator in it made harmless (its last character replaced by the
// full-width form), a lone lead byte at the end dropped, and an end that would join a separator
// given the full-width form of its last character. Unchanged when holdsSeparator is false.
std::string withoutSeparators(std::string_view text);

}  // namespace catalogue::category_format
