#include "shell/autostart.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "shell/autostart_rules.h"

namespace shell::autostart {

namespace {

// The Run key and the value's name as one text. A 32-bit program sees the 32-bit view of the Run
// key (WOW6432Node on 64-bit Windows); Windows starts the programs of both views at logon.
std::string runValue() { return std::string(autostart_rules::kRunKey) + "\\" + autostart_rules::kValueName; }

// The value goes; without one, a sub-key of that name under the Run key goes instead.
bool deleteRunValue() { return platform::registry::deleteValueOrSubKey(HKEY_LOCAL_MACHINE, runValue()); }
bool writeRunValue(std::string_view data) { return platform::registry::writeText(HKEY_LOCAL_MACHINE, runValue(), data); }

}  // namespace

bool isAutostartSetFor(std::string_view programPath) {
    std::string value = platform::registry::readText(HKEY_LOCAL_MACHINE, runValue());
    return autostart_rules::runValueMatches(value, programPath);
}

bool checkAutostart() { return isAutostartSetFor(platform::files::executablePath()); }

Toggle toggleAutostartFor(std::string_view programPath, bool checked) {
    const char* message = nullptr;
    if (checked) message = deleteRunValue() ? autostart_rules::kRemovedMessage : autostart_rules::kFailedMessage;
    else message = writeRunValue(autostart_rules::runValueFor(programPath)) ? autostart_rules::kSetMessage
                                                                            : autostart_rules::kFailedMessage;
    return {isAutostartSetFor(programPath), message};
}

bool toggleAutostart(HWND owner, bool checked) {
    Toggle t = toggleAutostartFor(platform::files::executablePath(), checked);
    platform::dialogs::showMessage(owner, t.message);
    return t.checked;
}

}  // namespace shell::autostart
