/*
 * Keeps one handler and a set of paths already reported, both under one mutex, so each failing
 * file is reported once until noteSaved takes its path out again. The system error becomes text
 * only when a handler is set.
 */
#include "platform/save_failures.h"

#include <windows.h>

#include <mutex>
#include <set>

#include "platform/gbk.h"
#include "platform/text_rules.h"

namespace platform::save_failures {

namespace {

struct State {
    std::mutex mutex;
    Handler handler;
    std::set<std::string> told;  // lower-cased paths, as the file system compares them
};

State& state() {
    static State s;
    return s;
}

std::string reasonFor(unsigned long error) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    std::string reason = gbk::narrow(text);
    return reason.empty() ? "错误代码 " + std::to_string(error) : reason;
}

}  // namespace

void setHandler(Handler handler) {
    std::lock_guard lock(state().mutex);
    state().handler = std::move(handler);
}

void reportFailure(std::string_view path, unsigned long error) {
    Handler handler;
    {
        std::lock_guard lock(state().mutex);
        // insert's second is false when the lower-cased path is already recorded, so a repeated
        // failure returns here; the path is recorded even when no handler is set.
        if (!state().told.insert(text::toLowerAscii(path)).second) return;
        handler = state().handler;
    }
    // The handler is copied out and called after the lock is released, so a handler that calls
    // setHandler or noteSaved does not block on the non-recursive mutex.
    if (handler) handler(std::string(path), reasonFor(error));
}

void noteSaved(std::string_view path) {
    std::lock_guard lock(state().mutex);
    state().told.erase(text::toLowerAscii(path));
}

std::string messageFor(const std::string& path, const std::string& reason) {
    return "无法保存文件：\r\n" + path + "\r\n\r\n" + reason + "\r\n\r\n更改保留在内存中，下次保存时再写入。";
}

}  // namespace platform::save_failures
