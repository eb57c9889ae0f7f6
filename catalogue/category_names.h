// Which category names can be used: a category name becomes a file name in the data folder.
#pragma once
#include <string>
#include <string_view>

namespace catalogue::category_names {

// Empty when the name can be a category, else the message that says why not: an empty name, a
// character that file names cannot hold, a reserved device name, a trailing dot or blank, "."
// or "..", or a separator of the category formats, or an end that would run into the separator
// after the name in the stored order ("a#@" followed by "#@#@#").
std::string problemWith(std::string_view name);

// The category a file of the data folder that "*.tr2" lists holds: its name without every
// ".tr2", whatever the letter case.
std::string nameOfCategoryFile(std::string file);

}  // namespace catalogue::category_names
