// The settings applied to the main window, and the settings commands of the tray menu.
#pragma once
#include <functional>
#include <string>

namespace platform {
class IniFile;
}
namespace launcher {
class MainWindow;
}

namespace app::settings {

// The stored position and size, applied before the window shows. They are 96-DPI units; the place
// is read at the DPI it was saved at, which finds the monitor it was on, and the size at that
// monitor's DPI. A place on no screen comes back onto one.
void restoreGeometry(const platform::IniFile& file, launcher::MainWindow& window);
// Icon size, caption length and window title; nothing is laid out.
void applySettings(const platform::IniFile& file, launcher::MainWindow& window);
// The window's rectangle stored in 96-DPI units of its DPI, and that DPI.
void saveGeometry(platform::IniFile& file, const launcher::MainWindow& window);

// Told when a command has stored a value other than the one before, so that it can be undone.
using Remember = std::function<void(const char* section, const char* key, const std::string& from, const std::string& to)>;

// The three input-box commands; each ends with applySettings, after OK or Cancel.
void askIconSize(platform::IniFile& file, launcher::MainWindow& window, const Remember& remember = {});
void askCaptionLength(platform::IniFile& file, launcher::MainWindow& window, const Remember& remember = {});
void askWindowTitle(platform::IniFile& file, launcher::MainWindow& window, const Remember& remember = {});
// The font commands: the face of the four template controls; not stored.
void useFace(launcher::MainWindow& window, const char* face);

}  // namespace app::settings
