/*
 * Reads, writes and deletes registry string values named by one GBK path whose last backslash
 * separates the key from the value's name. Each function splits the path, opens the key with only
 * the rights it needs, and converts between GBK and UTF-16 at the edges.
 */
#include "platform/registry.h"

#include "platform/gbk.h"
#include "platform/handles.h"
#include "platform/text_rules.h"

namespace platform::registry {

namespace {

// The key's path and the value's name, in UTF-16.
struct KeyAndValue {
    std::wstring key, name;
};

KeyAndValue split(std::string_view keyAndValue) {
    // Example: "Software\App\Path" gives key "Software\App" and name "Path"; without a backslash
    // the key is empty and the value is looked for on root itself.
    const std::size_t slash = text::findLastText(keyAndValue, "\\");
    if (slash == std::string_view::npos) return {{}, gbk::widen(keyAndValue)};
    return {gbk::widen(keyAndValue.substr(0, slash)), gbk::widen(keyAndValue.substr(slash + 1))};
}

}  // namespace

std::string readText(HKEY root, std::string_view keyAndValue) {
    const KeyAndValue kv = split(keyAndValue);
    win::UniqueKey k;
    if (RegOpenKeyExW(root, kv.key.c_str(), 0, KEY_QUERY_VALUE, k.put()) != ERROR_SUCCESS) return {};
    const std::wstring& wname = kv.name;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(k.get(), wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    // The reported size is in bytes and may lack a terminating zero, so one more wide character is
    // added: 10 bytes give 6 characters.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(k.get(), wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
        return {};
    // Cut at the first zero within the bytes read, which drops the terminator and anything after
    // it.
    value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
    if (type == REG_EXPAND_SZ) {
        DWORD n = ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
        std::wstring expanded(n, L'\0');
        n = ExpandEnvironmentStringsW(value.c_str(), expanded.data(), n);
        // The count includes the terminating zero, so n - 1 characters are kept; a failed
        // expansion returns 0 and leaves the text empty.
        expanded.resize(n ? n - 1 : 0);
        value = expanded;
    }
    return gbk::narrow(value);
}

bool writeText(HKEY root, std::string_view keyAndValue, std::string_view text) {
    const KeyAndValue kv = split(keyAndValue);
    win::UniqueKey key;
    // An existing key is opened first; only when that fails is it created, together with any
    // missing parents.
    if (RegOpenKeyExW(root, kv.key.c_str(), 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS &&
        RegCreateKeyExW(root, kv.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring value = gbk::widen(text);
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));  // with the terminating zero
    return RegSetValueExW(key.get(), kv.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) ==
           ERROR_SUCCESS;
}

bool deleteValueOrSubKey(HKEY root, std::string_view keyAndValue) {
    const KeyAndValue kv = split(keyAndValue);
    win::UniqueKey key;
    LONG r = RegOpenKeyExW(root, kv.key.c_str(), 0, KEY_SET_VALUE, key.put());
    // A value is deleted first; when the key or value is not found, the whole path is tried as a
    // subkey, which RegDeleteKeyW removes only when it has no subkeys of its own.
    if (r == ERROR_SUCCESS) r = RegDeleteValueW(key.get(), kv.name.c_str());
    if (r == ERROR_SUCCESS) return true;
    if (r != ERROR_FILE_NOT_FOUND) return false;
    return RegDeleteKeyW(root, (kv.key + L"\\" + kv.name).c_str()) == ERROR_SUCCESS;
}

}  // namespace platform::registry
