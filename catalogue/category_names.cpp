#include "catalogue/category_names.h"

#include "catalogue/category_format.h"
#include "platform/text_rules.h"

namespace category_names {

namespace {

bool isReservedDeviceName(std::string_view name) {
    // CON, PRN, AUX, NUL, COM1-9, LPT1-9, also with an extension (CON.txt), any letter case.
    std::string stem = text::toLowerAscii(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (const char* r : {"con", "prn", "aux", "nul"})
        if (stem == r) return true;
    if (stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) && stem[3] >= '1' && stem[3] <= '9')
        return true;
    return false;
}

}  // namespace

std::string problemWith(std::string_view name) {
    if (name.empty()) return "类别名称不能为空！";
    if (name == "." || name == "..") return "类别名称不能是“.”或“..”！";
    for (std::size_t i = 0; i < name.size(); i += text::characterLength(name, i)) {
        if (text::characterLength(name, i) == 2) continue;
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 32 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return "类别名称不能包含下列字符：\\ / : * ? \" < > |";
    }
    if (name.back() == '.' || name.back() == ' ') return "类别名称不能以点或空格结尾！";
    if (isReservedDeviceName(name)) return "类别名称不能使用系统保留的设备名！";
    if (category_format::holdsSeparator(name)) return "类别名称不能包含“@#@#”、“$%$%”或“#@#@#”！";
    return {};
}

}  // namespace category_names
