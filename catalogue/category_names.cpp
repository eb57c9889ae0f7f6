/*
 * Decides whether a name can become a category and gives the category name that a data-folder file
 * holds.
 */
#include "catalogue/category_names.h"

#include "catalogue/category_format.h"
#include "platform/file_names.h"
#include "platform/text_rules.h"

namespace catalogue::category_names {

std::string problemWith(std::string_view name) {
    if (name.empty()) return "类别名称不能为空！";
    if (category_format::holdsSeparator(name)) return "类别名称不能包含“@#@#”、“$%$%”或“#@#@#”，也不能以“@#”、“$%”或“#@”结尾！";
    // The checks run in this order, and only the first problem found is reported.
    if (!platform::file_names::isPlainFileName(name))
        return "类别名称不能用作文件名：不能包含 \\ / : * ? \" < > | 等字符，不能以点或空格结尾，也不能是 CON、NUL 等设备名！";
    return {};
}

std::string nameOfCategoryFile(std::string file) {
    // The lowered copy has the file's length, so its positions hold in the original: "a.TR2.tr2"
    // becomes "a".
    for (std::size_t at; (at = platform::text::toLowerAscii(file).find(".tr2")) != std::string::npos;) file.erase(at, 4);
    return file;
}

}  // namespace catalogue::category_names
