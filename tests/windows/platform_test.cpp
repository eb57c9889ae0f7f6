// The platform layer on real files: atomic writes, the settings file's bytes, the instance lock.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "app/instance_lock.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "tests/windows/temp_dir.h"

TEST(AtomicWrite, ReplacesWholeAndAFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.path() + "\\类别.tr2";
    ASSERT_TRUE(platform::files::writeFileAtomically(path, "old contents"));
    ASSERT_TRUE(platform::files::writeFileAtomically(path, "new"));
    EXPECT_EQ(platform::files::readFileOrEmpty(path), "new");

    // While another program holds the file open without letting it be replaced, the write fails
    // and the file keeps every byte of its old contents.
    HANDLE held = CreateFileW(platform::gbk::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(platform::files::writeFileAtomically(path, "a much longer replacement text"));
    CloseHandle(held);
    EXPECT_EQ(platform::files::readFileOrEmpty(path), "new");
    // No temporary file is left behind.
    EXPECT_EQ(platform::files::listDirectory(dir.path() + "\\*").size(), 1u);
}

TEST(AtomicWrite, AReaderThatLetsGoAMomentLaterDelaysTheWriteButDoesNotFailIt) {
    TempDir dir;
    const std::string path = dir.path() + "\\data.s";
    ASSERT_TRUE(platform::files::writeFileAtomically(path, "old"));
    HANDLE held = CreateFileW(platform::gbk::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread reader([held] {
        Sleep(100);
        CloseHandle(held);
    });
    EXPECT_TRUE(platform::files::writeFileAtomically(path, "new"));
    reader.join();
    EXPECT_EQ(platform::files::readFileOrEmpty(path), "new");
    EXPECT_EQ(platform::files::listDirectory(dir.path() + "\\*").size(), 1u);
}

TEST(SettingsFile, WrittenAsGbkBytesAndReadBack) {
    TempDir dir;
    platform::IniFile settings(dir.path() + "\\data.s");
    EXPECT_EQ(settings.readSetting("类别数据", "类别"), "");
    settings.writeSetting("类别数据", "类别", "新项目#@#@#工具#@#@#");
    settings.writeSetting("窗口数据", "x", "50");
    settings.writeSetting("类别数据", "打开", "工具");
    // GBK bytes of the section "类别数据" and its keys, no byte-order mark, CR LF line ends.
    const std::string expected =
        "[\xC0\xE0\xB1\xF0\xCA\xFD\xBE\xDD]\r\n"
        "\xC0\xE0\xB1\xF0=\xD0\xC2\xCF\xEE\xC4\xBF#@#@#\xB9\xA4\xBE\xDF#@#@#\r\n"
        "\xB4\xF2\xBF\xAA=\xB9\xA4\xBE\xDF\r\n"
        "[\xB4\xB0\xBF\xDA\xCA\xFD\xBE\xDD]\r\nx=50\r\n";
    EXPECT_EQ(platform::files::readFileOrEmpty(settings.path()), expected);
    EXPECT_EQ(settings.readSetting("类别数据", "打开"), "工具");
}

TEST(SettingsFile, AWriteWithoutTheFolderIsKeptAndWrittenOnceTheFolderExists) {
    TempDir dir;
    platform::IniFile settings(dir.path() + "\\data\\data.s");
    settings.writeSetting("设置", "图标大小", "40");
    EXPECT_FALSE(platform::files::entryExists(settings.path()));
    EXPECT_EQ(settings.readSetting("设置", "图标大小"), "40");
    platform::files::createDirectory(dir.path() + "\\data");
    settings.writeSetting("设置", "显示文本", "8");
    EXPECT_EQ(platform::files::readFileOrEmpty(settings.path()), "[设置]\r\n图标大小=40\r\n显示文本=8\r\n");
}

TEST(InstanceLock, ExcludesASecondOpenerInTheSameFolderOnly) {
    TempDir one, two;
    bool held = false;
    platform::win::UniqueFile first = app::tryTakeInstanceLock(one.path(), held);
    ASSERT_TRUE(first);
    EXPECT_FALSE(held);
    // Held without sharing: not even a reader gets in.
    EXPECT_FALSE(platform::files::readWholeFile(one.path() + "\\open"));

    platform::win::UniqueFile second = app::tryTakeInstanceLock(one.path(), held);
    EXPECT_FALSE(second);
    EXPECT_TRUE(held);

    platform::win::UniqueFile elsewhere = app::tryTakeInstanceLock(two.path(), held);
    EXPECT_TRUE(elsewhere);
    EXPECT_FALSE(held);

    // The file left behind does not block the next start once nobody holds it.
    first.reset();
    EXPECT_EQ(platform::files::readFileOrEmpty(one.path() + "\\open"), std::string(1, '\0'));
    platform::win::UniqueFile again = app::tryTakeInstanceLock(one.path(), held);
    EXPECT_TRUE(again);
}
