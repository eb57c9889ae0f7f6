#include "platform/registry.h"

#include "platform/gbk.h"
#include "platform/handles.h"
#include "platform/text_rules.h"

namespace registry {

std::string readText(HKEY root, std::string_view keyAndValue) {
    std::size_t slash = text::findLastText(keyAndValue, "\\");
    std::string key = slash == std::string_view::npos ? std::string() : std::string(keyAndValue.substr(0, slash));
    std::string name = slash == std::string_view::npos ? std::string(keyAndValue) : std::string(keyAndValue.substr(slash + 1));
    win::UniqueKey k;
    if (RegOpenKeyExW(root, gbk::widen(key).c_str(), 0, KEY_QUERY_VALUE, k.put()) != ERROR_SUCCESS) return {};
    std::wstring wname = gbk::widen(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(k.get(), wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(k.get(), wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
        return {};
    value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
    if (type == REG_EXPAND_SZ) {
        DWORD n = ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
        std::wstring expanded(n, L'\0');
        n = ExpandEnvironmentStringsW(value.c_str(), expanded.data(), n);
        expanded.resize(n ? n - 1 : 0);
        value = expanded;
    }
    return gbk::narrow(value);
}

}  // namespace registry
