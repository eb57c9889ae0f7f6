// Telling the user when a file could not be saved: once per file until it saves again, with
// the file and the system's reason. Writers call it from any thread; the telling happens
// wherever the handler puts it (the program shows a message box on the window thread).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform::save_failures {

// Receives the file and the reason; called at most once per file between two good saves.
using Handler = std::function<void(const std::string& path, const std::string& reason)>;
void setHandler(Handler handler);

// A save of that file failed with this system error code (GetLastError()).
void reportFailure(std::string_view path, unsigned long error);
// A save of that file succeeded: a later failure is told again.
void noteSaved(std::string_view path);

// "无法保存文件" + path + the reason, as the message box shows it.
std::string messageFor(const std::string& path, const std::string& reason);

}  // namespace platform::save_failures
