// The settings commands with their input boxes answered by the test, on a real main window.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "launcher/main_window.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "tests/windows/dialog_answer.h"
#include "tests/windows/temp_dir.h"

namespace {
struct Fixture {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data.s"};
    launcher::MainWindow window;
    Fixture() { window.create({}); }
    ~Fixture() { DestroyWindow(window.hwnd()); }
};
}  // namespace

TEST(SettingsCommands, EmptyAnswersAndCancel) {
    Fixture f;
    {
        DialogAnswers answers({typeAndPress("图标大小", "")});
        app::settings::askIconSize(f.settings, f.window);
    }
    EXPECT_EQ(f.settings.readSetting("设置", "图标大小"), "30");
    {
        DialogAnswers answers({typeAndPress("显示文本", "6")});
        app::settings::askCaptionLength(f.settings, f.window);
    }
    EXPECT_EQ(f.window.captionLimit, 6);
    {
        DialogAnswers answers({typeAndPress("显示文本", "")});
        app::settings::askCaptionLength(f.settings, f.window);
    }
    // The empty text is stored, and the default limit applies.
    EXPECT_NE(platform::files::readFileOrEmpty(f.settings.path()).find("显示文本=\r\n"), std::string::npos);
    EXPECT_EQ(f.window.captionLimit, 10);
    {
        DialogAnswers answers({typeAndPress("设置窗口标题", "我的工具")});
        app::settings::askWindowTitle(f.settings, f.window);
    }
    EXPECT_EQ(platform::controls::text(f.window.hwnd()), "我的工具");
    {
        // An empty title is stored empty; the caption on screen keeps its text.
        DialogAnswers answers({typeAndPress("设置窗口标题", "")});
        app::settings::askWindowTitle(f.settings, f.window);
    }
    EXPECT_EQ(f.settings.readSetting("设置", "窗口标题"), "");
    EXPECT_EQ(platform::controls::text(f.window.hwnd()), "我的工具");

    // Cancel writes nothing but still applies what is stored: a size typed into the file by hand
    // shows up, and a size of 0 or less never reaches the layout.
    const std::string before = platform::files::readFileOrEmpty(f.settings.path());
    f.settings.writeSetting("设置", "图标大小", "-4");
    const std::string stored = platform::files::readFileOrEmpty(f.settings.path());
    {
        DialogAnswers answers({press("图标大小", IDCANCEL)});
        app::settings::askIconSize(f.settings, f.window);
        EXPECT_EQ(answers.answered(), 1u);
    }
    EXPECT_EQ(platform::files::readFileOrEmpty(f.settings.path()), stored);
    EXPECT_EQ(f.window.tileSize, 30);
    EXPECT_NE(before, stored);
}

TEST(SettingsCommands, AStoredValueThatChangedIsToldSoThatItCanBeUndone) {
    Fixture f;
    std::vector<std::string> told;
    const app::settings::Remember remember = [&](const char* section, const char* key, const std::string& from, const std::string& to) {
        told.push_back(std::string(section) + "/" + key + ": " + from + " -> " + to);
    };
    {
        DialogAnswers answers({typeAndPress("图标大小", "48"), typeAndPress("图标大小", "48"), press("图标大小", IDCANCEL)});
        for (int i = 0; i < 3; ++i) app::settings::askIconSize(f.settings, f.window, remember);
    }
    {
        DialogAnswers answers({typeAndPress("设置窗口标题", "我的工具")});
        app::settings::askWindowTitle(f.settings, f.window, remember);
    }
    // The same value again and a Cancel change nothing, and tell nothing.
    EXPECT_EQ(told, (std::vector<std::string>{"设置/图标大小:  -> 48", "设置/窗口标题:  -> 我的工具"}));
}
