#include "shell/autostart.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/handles.h"
#include "platform/registry.h"
#include "shell/autostart_rules.h"

namespace autostart {

namespace {

// A 32-bit program writes the 32-bit view of the Run key (WOW6432Node on 64-bit Windows); Windows
// starts the programs of both views at logon.
bool writeRunValue(std::string_view data) {
    win::UniqueKey key;
    std::wstring runKey = gbk::widen(autostart_rules::kRunKey);
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, runKey.c_str(), 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, runKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                        nullptr) != ERROR_SUCCESS)
        return false;
    std::wstring value = gbk::widen(data);
    auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));  // with the terminating zero
    return RegSetValueExW(key.get(), gbk::widen(autostart_rules::kValueName).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

// The value goes; without one, a sub-key of that name under the Run key goes instead.
bool deleteRunValue() {
    std::wstring runKey = gbk::widen(autostart_rules::kRunKey);
    std::wstring name = gbk::widen(autostart_rules::kValueName);
    win::UniqueKey key;
    LONG r = RegOpenKeyExW(HKEY_LOCAL_MACHINE, runKey.c_str(), 0, KEY_SET_VALUE, key.put());
    if (r == ERROR_SUCCESS) r = RegDeleteValueW(key.get(), name.c_str());
    if (r == ERROR_SUCCESS) return true;
    if (r != ERROR_FILE_NOT_FOUND) return false;
    return RegDeleteKeyW(HKEY_LOCAL_MACHINE, (runKey + L"\\" + name).c_str()) == ERROR_SUCCESS;
}

}  // namespace

bool isAutostartSetFor(std::string_view programPath) {
    std::string value = registry::readText(HKEY_LOCAL_MACHINE, std::string(autostart_rules::kRunKey) + "\\" +
                                                                   autostart_rules::kValueName);
    return autostart_rules::runValueMatches(value, programPath);
}

bool checkAutostart() { return isAutostartSetFor(files::executablePath()); }

Toggle toggleAutostartFor(std::string_view programPath, bool checked) {
    const char* message = nullptr;
    if (checked) message = deleteRunValue() ? autostart_rules::kRemovedMessage : autostart_rules::kFailedMessage;
    else message = writeRunValue(autostart_rules::runValueFor(programPath)) ? autostart_rules::kSetMessage
                                                                            : autostart_rules::kFailedMessage;
    return {isAutostartSetFor(programPath), message};
}

bool toggleAutostart(HWND owner, bool checked) {
    Toggle t = toggleAutostartFor(files::executablePath(), checked);
    dialogs::showMessage(owner, t.message);
    return t.checked;
}

}  // namespace autostart
