// The resolver's branches on real files, shortcuts and registry keys under Wine: each test
// compares the icon file written with what the branch's own source gives.
#include <gtest/gtest.h>

#include <objidl.h>
#include <shlobj.h>

#include <set>

#include "icons/extraction.h"
#include "icons/ico_format.h"
#include "icons/icon_key.h"
#include "icons/resolver.h"
#include "platform/files.h"
#include "platform/md5.h"
#include "platform/text_rules.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/temp_dir.h"

namespace {

std::string shell32() {
    wchar_t dir[MAX_PATH];
    GetSystemDirectoryW(dir, MAX_PATH);
    return platform::gbk::narrow(dir) + "\\shell32.dll";
}

// A registered file type under HKEY_CLASSES_ROOT for the test's life.
class RegisteredType {
public:
    RegisteredType(const std::wstring& extension, const std::wstring& type) : extension_(extension), type_(type) {
        set(extension, L"", REG_SZ, type);
    }
    ~RegisteredType() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, extension_.c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, extension_.c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, type_.c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, type_.c_str());
    }
    RegisteredType(const RegisteredType&) = delete;
    RegisteredType& operator=(const RegisteredType&) = delete;

    void defaultIcon(const std::string& value, DWORD kind = REG_SZ) { set(type_ + L"\\DefaultIcon", L"", kind, platform::gbk::widen(value)); }
    void openCommand(const std::string& value) { set(type_ + L"\\shell\\open\\command", L"", REG_SZ, platform::gbk::widen(value)); }

private:
    static void set(const std::wstring& key, const wchar_t* name, DWORD kind, const std::wstring& value) {
        platform::win::UniqueKey k;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, k.put(), nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(k.get(), name, 0, kind, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    std::wstring extension_, type_;
};

void writeShortcut(const std::string& at, const std::string& target, const std::string& arguments,
                   const std::string& iconFile = "", int iconIndex = 0) {
    platform::win::ComPtr<IShellLinkW> link;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid())));
    link->SetPath(platform::gbk::widen(target).c_str());
    link->SetArguments(platform::gbk::widen(arguments).c_str());
    if (!iconFile.empty()) link->SetIconLocation(platform::gbk::widen(iconFile).c_str(), iconIndex);
    platform::win::ComPtr<IPersistFile> file;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.putVoid())));
    ASSERT_TRUE(SUCCEEDED(file->Save(platform::gbk::widen(at).c_str(), TRUE)));
}

bool isKeyName(const std::string& name, const char* suffix) {
    if (name.size() != 32 + 4 || name.substr(32) != suffix) return false;
    for (char c : name.substr(0, 32))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

class Resolver : public ::testing::Test {
protected:
    Resolver() : data_(dir_.path() + "\\data\\"), files_(dir_.path() + "\\文件\\") {
        platform::files::createDirectory(data_);
        platform::files::createDirectory(files_);
        program_ = files_ + "程序.exe";
        platform::files::copyFile(fixtures::tessarinExe(), program_);
    }

    icons::ResolvedIcon resolve(const std::string& path) { return icons::resolveIcon(path, data_); }
    std::string iconOf(const icons::ResolvedIcon& r) { return platform::files::readFileOrEmpty(data_ + r.iconName); }

    // What the resolver should have written: a group of a module reduced to its largest image.
    std::string reducedGroup(const std::string& module, int position) {
        const std::string path = dir_.path() + "\\expected.ico";
        platform::files::deleteFile(path);
        icons::extractIconGroup(module, position, path);
        icons::reduceToLargestImage(path, path);
        return platform::files::readFileOrEmpty(path);
    }

    std::string file(const std::string& name, const std::string& bytes) {
        platform::files::writeFileAtomically(files_ + name, bytes);
        return files_ + name;
    }

    fixtures::GdiplusScope gdiplus_;
    platform::win::ComScope com_;
    TempDir dir_;
    std::string data_, files_, program_;
};

}  // namespace

TEST(Md5, SystemProviderMatchesTheRfc1321TestSuite) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) EXPECT_EQ(icons::hexDigits(platform::crypto::md5(text).value()), digest) << text;
}

TEST_F(Resolver, FolderBranchForFoldersMissingPathsAndDriveRoots) {
    const std::string folderPicture = reducedGroup(shell32(), 4);
    ASSERT_FALSE(folderPicture.empty());
    for (const std::string& path : {files_ + "工具", dir_.path() + "\\不存在\\", std::string("C:\\"), std::string()}) {
        platform::files::createDirectory(files_ + "工具");
        SYSTEMTIME before, after;
        GetLocalTime(&before);
        const icons::ResolvedIcon r = resolve(path);
        GetLocalTime(&after);
        EXPECT_TRUE(r.keepFullName) << path;
        EXPECT_FALSE(r.isShortcut) << path;
        ASSERT_TRUE(isKeyName(r.iconName, ".ico")) << path << ": " << r.iconName;
        EXPECT_EQ(iconOf(r), folderPicture) << path;

        // The key is the digest of the date and time followed by the file name.
        std::set<std::string> keys;
        for (const SYSTEMTIME& t : {before, after}) {
            const std::string when = icons::dateTimeText({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond});
            keys.insert(icons::hexDigits(platform::crypto::md5(when + platform::text::keyFileName(path)).value()) + ".ico");
        }
        EXPECT_TRUE(keys.count(r.iconName)) << path;
    }
}

TEST_F(Resolver, PicturesBecomeThumbnailsIconFilesIncluded) {
    const std::string png = file("照片.png", fixtures::drawPicture(400, 300, L"image/png", [](Gdiplus::Graphics& g) {
        fixtures::fill(g, Gdiplus::Color(255, 0, 128, 0), 0, 0, 400, 300);
    }));
    const std::string ico = file("app.ico", platform::files::readFileOrEmpty(fixtures::sourceFile("app/tessarin.ico")));
    for (const std::string& path : {png, ico}) {
        const icons::ResolvedIcon r = resolve(path);
        EXPECT_TRUE(isKeyName(r.iconName, ".bmp")) << r.iconName;
        EXPECT_FALSE(r.keepFullName);
        EXPECT_EQ(iconOf(r).size(), 54u + 256u * 768u);
    }
}

TEST_F(Resolver, ProgramBranchWithItsStockFallback) {
    const std::string setup = files_ + "Setup.EXE";
    ASSERT_TRUE(platform::files::copyFile(program_, setup));
    const icons::ResolvedIcon r = resolve(setup);
    EXPECT_TRUE(isKeyName(r.iconName, ".ico"));
    EXPECT_EQ(iconOf(r), reducedGroup(program_, 1));
    EXPECT_EQ(icons::readIconDirectory(iconOf(r))[0].width, 64);  // our largest bitmap

    // A program without icons, and a file that only calls itself one, get stock position 3.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string bare = files_ + "无图标.exe";
    ASSERT_TRUE(platform::files::copyFile(platform::gbk::narrow(self), bare));
    const std::string programPicture = reducedGroup(shell32(), 3);
    ASSERT_NE(programPicture, reducedGroup(shell32(), 1));
    EXPECT_EQ(iconOf(resolve(bare)), programPicture);
    EXPECT_EQ(iconOf(resolve(file("假.exe", "not a program"))), programPicture);
}

TEST_F(Resolver, RegisteredFileTypes) {
    const std::string lastResort = reducedGroup(shell32(), 1);
    // Index 3 of the registry counts from 0: the fourth group, not the third.
    {
        RegisteredType type(L".tessarindoc", L"Tessarin.Document");
        type.defaultIcon(shell32() + ",3");
        // A name without a dot is all extension, compared lower-cased.
        for (const std::string& path : {file("报告.TessarinDoc", "text"), file("TESSARINDOC", "text")}) {
            const icons::ResolvedIcon r = resolve(path);
            EXPECT_FALSE(r.keepFullName);
            EXPECT_EQ(iconOf(r), reducedGroup(shell32(), 4)) << path;
        }
        // An expandable path with a negative index names a resource identifier: drawn at 128.
        type.defaultIcon("%SystemRoot%\\system32\\shell32.dll,-4", REG_EXPAND_SZ);
        const std::string drawn = iconOf(resolve(file("a.tessarindoc", "text")));
        EXPECT_EQ(drawn.size(), 51262u);
        EXPECT_EQ(icons::readIconDirectory(drawn)[0].width, 128);
        // A file and an index past its groups: no fallback, the name names a missing file.
        type.defaultIcon(shell32() + ",100000");
        const icons::ResolvedIcon none = resolve(file("b.tessarindoc", "text"));
        EXPECT_TRUE(isKeyName(none.iconName, ".ico"));
        EXPECT_FALSE(platform::files::entryExists(data_ + none.iconName));
        // An existing icon file without an index.
        const std::string ico = file("类型.ico", platform::files::readFileOrEmpty(fixtures::sourceFile("app/tessarin.ico")));
        type.defaultIcon(ico);
        EXPECT_EQ(iconOf(resolve(file("c.tessarindoc", "text"))), reducedGroup(program_, 1));
    }
    // Without a DefaultIcon the open command's quoted program gives the picture.
    {
        RegisteredType type(L".tessarinedit", L"Tessarin.Edit");
        type.openCommand("\"" + program_ + "\" /open \"%1\"");
        EXPECT_EQ(iconOf(resolve(file("d.tessarinedit", "text"))), reducedGroup(program_, 1));
        // A command line without quotes names no program: the last-resort picture.
        type.openCommand(program_ + " %1");
        EXPECT_EQ(iconOf(resolve(file("e.tessarinedit", "text"))), lastResort);
    }
    // An extension nobody registered ends at stock position 1.
    const icons::ResolvedIcon r = resolve(file("f.tessarinnone", "text"));
    EXPECT_EQ(iconOf(r), lastResort);
    EXPECT_FALSE(r.isShortcut);
}

TEST_F(Resolver, ShortcutsGiveTheirTargetAndTheirIcon) {
    const std::string png = file("图.png", fixtures::drawPicture(64, 64, L"image/png", [](Gdiplus::Graphics& g) {
        fixtures::fill(g, Gdiplus::Color(255, 0, 0, 255), 0, 0, 64, 64);
    }));
    platform::files::createDirectory(files_ + "文件夹");
    struct Case {
        const char* name;
        std::string target, arguments, iconFile;
        int iconIndex;
        std::string expected;  // the icon file's bytes; empty: a thumbnail
    };
    const Case cases[] = {
        // An icon location is drawn through the system's extraction at 128 pixels.
        {"带图标.lnk", program_, "-x 1 \"引号\"", shell32(), 3, ""},
        {"图片.lnk", png, "", "", 0, ""},
        {"程序.lnk", program_, "/a", "", 0, reducedGroup(program_, 1)},
        // A shortcut to a folder gets no folder picture.
        {"文件夹.lnk", files_ + "文件夹", "", "", 0, reducedGroup(shell32(), 1)},
    };
    for (const Case& c : cases) {
        const std::string link = files_ + c.name;
        writeShortcut(link, c.target, c.arguments, c.iconFile, c.iconIndex);
        const icons::ResolvedIcon r = resolve(link);
        EXPECT_TRUE(r.isShortcut) << c.name;
        EXPECT_FALSE(r.keepFullName) << c.name;
        EXPECT_EQ(r.shortcutTarget, c.target) << c.name;
        EXPECT_EQ(r.shortcutArguments, c.arguments) << c.name;
        if (!c.iconFile.empty()) {
            const std::string drawn = iconOf(r);
            EXPECT_EQ(drawn.size(), 51262u) << c.name;
            EXPECT_EQ(icons::readIconDirectory(drawn)[0].width, 128) << c.name;
        } else if (c.expected.empty()) {
            EXPECT_TRUE(isKeyName(r.iconName, ".bmp")) << c.name;
        } else {
            EXPECT_EQ(iconOf(r), c.expected) << c.name;
        }
    }
    // A file that is no shortcut has no target: the last-resort picture.
    const icons::ResolvedIcon broken = resolve(file("坏.lnk", "not a shortcut"));
    EXPECT_TRUE(broken.isShortcut);
    EXPECT_EQ(broken.shortcutTarget, "");
    EXPECT_EQ(iconOf(broken), reducedGroup(shell32(), 1));
}

TEST_F(Resolver, SameFileNameInTheSameSecondGetsItsOwnFile) {
    platform::files::createDirectory(files_ + "一");
    platform::files::createDirectory(files_ + "二");
    // Files whose type names an icon that does not exist write no file, so only the resolver's
    // own memory keeps their keys apart; programs write theirs.
    RegisteredType type(L".tessarinmissing", L"Tessarin.Missing");
    type.defaultIcon(shell32() + ",100000");
    for (const char* name : {"同名.tessarinmissing", "同名.exe"}) {
        std::set<std::string> names;
        for (int round = 0; round < 3; ++round)
            for (const char* folder : {"一\\", "二\\"}) {
                const std::string path = files_ + folder + name;
                platform::files::writeFileAtomically(path, "x");
                names.insert(resolve(path).iconName);
            }
        EXPECT_EQ(names.size(), 6u) << name;
    }
    // Files left by an earlier run under the keys of this second and the next are not
    // overwritten: another key is taken.
    const std::string path = files_ + "一\\old.exe";
    platform::files::writeFileAtomically(path, "x");
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::set<std::string> taken;
    for (int second = 0; second < 2 && now.wSecond + second < 60; ++second) {
        const std::string text = icons::dateTimeText(
            {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond + second});
        const std::string key = icons::hexDigits(platform::crypto::md5(text + "old.exe").value());
        platform::files::writeFileAtomically(data_ + key + ".bmp", "old");
        taken.insert(key);
    }
    const icons::ResolvedIcon r = resolve(path);
    EXPECT_FALSE(taken.count(r.iconName.substr(0, 32)));
    for (const std::string& key : taken) EXPECT_EQ(platform::files::readFileOrEmpty(data_ + key + ".bmp"), "old");
}
