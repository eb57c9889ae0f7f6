/*
 * Provides the modal dialogs as single calls that take and return GBK strings, widening them for
 * the wide Windows APIs. askText writes a dialog template in memory with TemplateWriter and runs
 * it with DialogBoxIndirectParamW. inputProc reaches the caller's InputState through DWLP_USER,
 * fills the edit box from it, and writes the edited text back only on OK. The message boxes and
 * the file and folder choosers wrap MessageBoxW, GetOpenFileNameW and SHBrowseForFolderW; a
 * cancelled chooser gives an empty string.
 */
#include "platform/dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "platform/controls.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text_rules.h"

namespace platform::dialogs {

namespace {

constexpr WORD kEditId = 100;

// Builds a dialog template in memory: the box needs no resource script.
class TemplateWriter {
public:
    // The template is a sequence of 16-bit words, and a DWORD is written low word first.
    void word(WORD w) { bytes_.push_back(w); }
    void dword(DWORD d) { word(LOWORD(d)); word(HIWORD(d)); }
    // Each string is written as its UTF-16 units followed by a zero word.
    void text(std::wstring_view s) { for (wchar_t c : s) word(static_cast<WORD>(c)); word(0); }
    // Counting in words, an odd count means the next byte offset is 2 past a multiple of 4, so one
    // padding word fixes it. An item with an empty caption takes 13 words, so the item after it is
    // padded.
    void align() { if (bytes_.size() % 2) word(0); }  // items start on a DWORD boundary
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom, std::wstring_view caption) {
        align();
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        word(static_cast<WORD>(x)); word(static_cast<WORD>(y)); word(static_cast<WORD>(cx)); word(static_cast<WORD>(cy));
        word(id);
        // 0xFFFF marks the next word as the atom of a predefined control class rather than a class
        // name.
        word(0xFFFF); word(classAtom);
        text(caption);
        // The zero word says the item has no creation data.
        word(0);
    }
    const WORD* data() const { return bytes_.data(); }
    std::vector<WORD> bytes_;
};

struct InputState {
    std::wstring title;
    std::wstring text;
};

// InputState lives in askText's frame. The pointer stays valid because DialogBoxIndirectParamW
// does not return before EndDialog.
INT_PTR CALLBACK inputProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    switch (msg) {
    case WM_INITDIALOG: {
        auto* st = reinterpret_cast<InputState*>(lp);
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        SetWindowTextW(dlg, st->title.c_str());
        SetDlgItemTextW(dlg, kEditId, st->text.c_str());
        HWND edit = GetDlgItem(dlg, kEditId);
        // Selecting everything lets the user's typing replace the initial text.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        SetForegroundWindow(dlg);
        return FALSE;  // focus was set here
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            auto* st = reinterpret_cast<InputState*>(GetWindowLongPtrW(dlg, DWLP_USER));
            // The text is read before EndDialog, while the edit control still exists.
            st->text = controls::textW(GetDlgItem(dlg, kEditId));
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        // Closing the box with its close button also arrives here as IDCANCEL.
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    // Returning FALSE leaves the message to the default dialog procedure.
    return FALSE;
}

}  // namespace

std::optional<std::string> askText(HWND owner, std::string_view title, std::string_view initial) {
    TemplateWriter t;
    t.dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_SETFOREGROUND | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.dword(0);
    // This count must equal the number of item calls below.
    t.word(3);                       // three controls
    // The position is 0,0 because DS_CENTER places the box; its size is 240 by 62 dialog units.
    t.word(0); t.word(0); t.word(240); t.word(62);
    t.word(0);                       // no menu
    t.word(0);                       // default class
    t.text(L"");                     // title set on WM_INITDIALOG
    // DS_SETFONT requires a point size and a face name after the title.
    t.word(9);
    t.text(L"微软雅黑");
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 10, 224, 14, kEditId, 0x0081, L"");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 38, 52, 16, IDOK, 0x0080, L"确定");
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 180, 38, 52, 16, IDCANCEL, 0x0080, L"取消");

    InputState st{gbk::widen(title), gbk::widen(initial)};
    INT_PTR r = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(t.data()), owner,
                                        inputProc, reinterpret_cast<LPARAM>(&st));
    // A failed DialogBoxIndirectParamW returns -1, which, like Cancel, gives nullopt.
    if (r != IDOK) return std::nullopt;
    return gbk::narrow(st.text);
}

void showMessage(HWND owner, std::string_view text, std::string_view caption) {
    MessageBoxW(owner, gbk::widen(text).c_str(), gbk::widen(caption).c_str(),
                MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL) | MB_SETFOREGROUND);
}

bool askYesNo(HWND owner, std::string_view text, std::string_view caption) {
    return MessageBoxW(owner, gbk::widen(text).c_str(), gbk::widen(caption).c_str(),
                       MB_YESNO | (owner ? MB_APPLMODAL : MB_TASKMODAL) | MB_SETFOREGROUND) == IDYES;
}

std::string chooseFile(HWND owner, std::string_view startFolder, std::string_view title, std::string_view filter,
                       bool keepDirectory) {
    // The platform wants each description and pattern followed by a zero, the last by two.
    std::wstring filters;
    // For example, "Text|*.txt" becomes "Text\0*.txt\0\0": each piece gets its own terminator, and
    // one more zero ends the list.
    for (const std::string& piece : text::splitAt(filter.empty() ? "所有文件(*.*)|*.*" : filter, "|"))
        filters += gbk::widen(piece) + L'\0';
    filters += L'\0';
    const std::wstring start = gbk::widen(startFolder.empty() ? files::currentDirectory() : std::string(startFolder));
    const std::wstring caption = gbk::widen(title.empty() ? "打开文件" : title);
    // The buffer is all zeros, so the dialog opens with no file name; nMaxFile counts it in wide
    // characters.
    std::wstring file(32768, L'\0');  // long paths too, not only 512 bytes
    std::wstring fileTitle(MAX_PATH, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
    ofn.lpstrInitialDir = start.c_str();
    ofn.lpstrTitle = caption.c_str();
    // GetOpenFileNameW may change the current directory. It is restored afterwards, chosen or not,
    // unless keepDirectory is set.
    const std::string before = files::currentDirectory();
    const bool chosen = GetOpenFileNameW(&ofn) != FALSE;
    if (!keepDirectory) files::setCurrentDirectory(before);
    if (!chosen) return {};
    // Trims the unused zeros that follow the path.
    file.resize(wcslen(file.c_str()));
    return gbk::narrow(file);
}

std::string chooseFolder(HWND owner, std::string_view title) {
    const std::wstring caption = gbk::widen(title);
    BROWSEINFOW bi{};
    bi.hwndOwner = owner;
    bi.lpszTitle = caption.c_str();
    bi.ulFlags = BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&bi);
    if (!item) return {};
    std::wstring path(32768, L'\0');
    // This fails for folders with no file-system path, which then give an empty result.
    const bool ok = SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT) != FALSE;
    // The list is freed before the failure check, so both outcomes release it.
    CoTaskMemFree(item);
    if (!ok) return {};
    path.resize(wcslen(path.c_str()));
    return text::trimBlanks(gbk::narrow(path));
}

}  // namespace platform::dialogs
