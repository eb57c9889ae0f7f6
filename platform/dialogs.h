// The input box, the message boxes and the file and folder choosers, each one function that
// returns the answer.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::dialogs {

// The caption of a message box when none is given.
inline constexpr const char* kInfoCaption = "信息：";

// An input box with no prompt: title, initial text, OK and Cancel. OK gives the text (perhaps
// empty); Cancel or closing gives nothing.
std::optional<std::string> askText(HWND owner, std::string_view title, std::string_view initial);

// A message box with OK. Without an owner it is task-modal.
void showMessage(HWND owner, std::string_view text, std::string_view caption = kInfoCaption);
// A message box with Yes and No; true for Yes.
bool askYesNo(HWND owner, std::string_view text, std::string_view caption = kInfoCaption);

// The open-file dialog: the chosen path, or empty when cancelled. The filter is "description|pattern|…".
std::string chooseFile(HWND owner, std::string_view startFolder, std::string_view title, std::string_view filter,
                       bool keepDirectory);
// The folder browser: the chosen folder's path, or empty when cancelled or when it has no path.
std::string chooseFolder(HWND owner, std::string_view title);

}  // namespace platform::dialogs
