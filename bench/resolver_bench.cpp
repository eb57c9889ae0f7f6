// resolveIcon on a program, a picture, a shortcut and a document, each against its floor: the
// platform calls that fetch the same picture and write the same bytes durably (written and
// flushed), without the resolver's key, branch tests, fallbacks, reduction and the temporary
// file of the atomic replacement. Prints one line per case.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "icons/resolver.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/handles.h"

namespace {

using namespace Gdiplus::DllExports;

constexpr int kWarmUp = 20;
constexpr int kCalls = 300;
// Icon files already in the data folder, as a catalogue of this size leaves there.
constexpr int kExistingIcons = 300;

double now() {
    static LARGE_INTEGER frequency = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

using Work = std::function<std::wstring(int)>;

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Milliseconds per call of an operation and of its floor. Their calls alternate, so that load
// from other programs on the machine falls on both alike, and each figure is the median of many
// calls after a warm-up. Each call returns the file it wrote, which is deleted untimed, so the
// folder keeps its size.
std::pair<double, double> timeOf(const Work& operation, const Work& floor) {
    std::vector<double> times[2];
    for (int n = 0; n < kWarmUp + kCalls; ++n) {
        for (int k = 0; k < 2; ++k) {
            const double start = now();
            const std::wstring written = (k == 0 ? operation : floor)(n);
            if (n >= kWarmUp) times[k].push_back(now() - start);
            DeleteFileW(written.c_str());
        }
    }
    return {median(times[0]) * 1e3, median(times[1]) * 1e3};
}

// The finished bytes written and flushed to the disk, as every icon file is.
void writeRaw(const std::wstring& path, const std::string& bytes) {
    platform::win::UniqueFile f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FlushFileBuffers(f.get());
}

std::string resourceBytes(HMODULE m, const wchar_t* name, const wchar_t* type) {
    HRSRC r = FindResourceW(m, name, type);
    return r ? std::string(static_cast<const char*>(LockResource(LoadResource(m, r))), SizeofResource(m, r)) : std::string();
}

BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    *reinterpret_cast<LPWSTR*>(param) = name;
    return FALSE;
}

// The floor of a module's icon: load it as data, find its first group, read the group's
// directory and its largest image, write that image.
void moduleIconFloor(const std::wstring& module, const std::wstring& out) {
    platform::win::UniqueLibrary m(LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    LPWSTR name = nullptr;
    EnumResourceNamesW(m.get(), RT_GROUP_ICON, firstName, reinterpret_cast<LONG_PTR>(&name));
    const std::string group = resourceBytes(m.get(), name, RT_GROUP_ICON);
    std::string largest;
    for (std::size_t at = 6; at + 14 <= group.size(); at += 14) {
        const WORD id = static_cast<WORD>(static_cast<unsigned char>(group[at + 12]) | (static_cast<unsigned char>(group[at + 13]) << 8));
        std::string image = resourceBytes(m.get(), MAKEINTRESOURCEW(id), RT_ICON);
        if (image.size() > largest.size()) largest = std::move(image);
    }
    writeRaw(out, largest);
}

// The floor of a thumbnail: GDI+ loads, shrinks and converts; the pixels are read and written.
void thumbnailFloor(const std::wstring& picture, const std::wstring& out) {
    Gdiplus::GpImage* image = nullptr;
    Gdiplus::GpImage* thumbnail = nullptr;
    HBITMAP bitmap = nullptr;
    GdipLoadImageFromFile(picture.c_str(), &image);
    GdipGetImageThumbnail(image, 256, 256, &thumbnail, nullptr, nullptr);
    GdipCreateHBITMAPFromBitmap(reinterpret_cast<Gdiplus::GpBitmap*>(thumbnail), &bitmap, 0);
    GdipDisposeImage(thumbnail);
    GdipDisposeImage(image);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 256, 256, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::string bytes(54 + 256 * 768, '\0');
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, 256, &bytes[54], &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    writeRaw(out, bytes);
}

// The floor of a shortcut: the link read through the shell, then its target's icon.
void shortcutFloor(const std::wstring& link, const std::wstring& out) {
    platform::win::ComPtr<IShellLinkW> shell;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, shell.putVoid());
    platform::win::ComPtr<IPersistFile> file;
    shell->QueryInterface(IID_IPersistFile, file.putVoid());
    file->Load(link.c_str(), STGM_READ);
    wchar_t target[MAX_PATH], arguments[1024], icon[MAX_PATH];
    int index = 0;
    shell->GetPath(target, MAX_PATH, nullptr, SLGP_UNCPRIORITY);
    shell->GetArguments(arguments, 1024);
    shell->GetIconLocation(icon, MAX_PATH, &index);
    moduleIconFloor(target, out);
}

std::wstring readClassesText(const wchar_t* key) {
    wchar_t value[1024] = L"";
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr, value, &size);
    return value;
}

// The floor of a document: its type's registry keys read, then the stock picture of the shell.
void documentFloor(const std::wstring& shell32, const std::wstring& out) {
    const std::wstring type = readClassesText(L".txt");
    readClassesText((type + L"\\DefaultIcon").c_str());
    readClassesText((type + L"\\shell\\open\\command").c_str());
    moduleIconFloor(shell32, out);
}

std::string drawnPng() {
    Gdiplus::Bitmap bitmap(400, 300, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&bitmap);
        Gdiplus::LinearGradientBrush brush(Gdiplus::Point(0, 0), Gdiplus::Point(400, 300), Gdiplus::Color(255, 200, 40, 40),
                                           Gdiplus::Color(255, 40, 40, 200));
        g.FillRectangle(&brush, 0, 0, 400, 300);
    }
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    CLSID png{};
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == L"image/png") png = codecs[i].Clsid;
    platform::win::ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    bitmap.Save(stream.get(), &png, nullptr);
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream.get(), &memory);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::string out(static_cast<const char*>(GlobalLock(memory)), static_cast<std::size_t>(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
    return out;
}

void writeShortcut(const std::wstring& at, const std::wstring& target) {
    platform::win::ComPtr<IShellLinkW> link;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid());
    link->SetPath(target.c_str());
    platform::win::ComPtr<IPersistFile> file;
    link->QueryInterface(IID_IPersistFile, file.putVoid());
    file->Save(at.c_str(), TRUE);
}

}  // namespace

int main() {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    platform::win::ComScope com;

    wchar_t temp[MAX_PATH], self[MAX_PATH], system[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring root = std::wstring(temp) + L"tessarin-bench-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring data = root + L"\\data\\";
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW(data.c_str(), nullptr);
    for (int i = 0; i < kExistingIcons; ++i) writeRaw(data + L"existing" + std::to_wstring(i) + L".ico", std::string(4000, 'i'));

    // Our own executable (beside the benchmarks' folder, in app\) is the program.
    std::wstring build = self;
    build = build.substr(0, build.find_last_of(L'\\'));
    build = build.substr(0, build.find_last_of(L'\\'));
    const std::wstring program = root + L"\\Tessarin.exe";
    CopyFileW((build + L"\\app\\Tessarin.exe").c_str(), program.c_str(), FALSE);
    const std::wstring picture = root + L"\\photo.png";
    platform::files::writeFileAtomically(platform::gbk::narrow(picture), drawnPng());
    const std::wstring link = root + L"\\Tessarin.lnk";
    writeShortcut(link, program);
    const std::wstring document = root + L"\\notes.txt";
    platform::files::writeFileAtomically(platform::gbk::narrow(document), "notes");
    const std::wstring shell32 = std::wstring(system) + L"\\shell32.dll";

    struct Case {
        const char* name;
        const char* floorName;
        std::wstring path;
        std::function<void(const std::wstring&)> floor;
    };
    const Case cases[] = {
        {"resolveIcon on a program", "its icon group read and written", program, [&](const std::wstring& out) { moduleIconFloor(program, out); }},
        {"resolveIcon on a picture", "GDI+ thumbnail read and written", picture, [&](const std::wstring& out) { thumbnailFloor(picture, out); }},
        {"resolveIcon on a shortcut", "link read, target's icon written", link, [&](const std::wstring& out) { shortcutFloor(link, out); }},
        {"resolveIcon on a document", "type's keys read, stock icon written", document, [&](const std::wstring& out) { documentFloor(shell32, out); }},
    };
    const std::string dataDirectory = platform::gbk::narrow(data);
    for (const Case& c : cases) {
        const std::string path = platform::gbk::narrow(c.path);
        const auto [resolver, base] = timeOf(
            [&](int) { return platform::gbk::widen(dataDirectory + icons::resolveIcon(path, dataDirectory).iconName); },
            [&](int i) {
                const std::wstring out = data + L"floor" + std::to_wstring(i) + L".ico";
                c.floor(out);
                return out;
            });
        bench::report(c.name, resolver, c.floorName, base);
    }

    std::wstring from = root + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
