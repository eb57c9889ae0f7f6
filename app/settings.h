// The settings applied to the main window, and the settings commands of the tray menu.
#pragma once

class IniFile;
class MainWindow;

namespace settings {

// The stored position and size, applied before the window shows (nothing is compared with the screen).
void restoreGeometry(const IniFile& file, MainWindow& window);
// Icon size, caption length and window title; nothing is laid out.
void applySettings(const IniFile& file, MainWindow& window);
void saveGeometry(IniFile& file, const MainWindow& window);

// The three input-box commands; each ends with applySettings, after OK or Cancel.
void askIconSize(IniFile& file, MainWindow& window);
void askCaptionLength(IniFile& file, MainWindow& window);
void askWindowTitle(IniFile& file, MainWindow& window);
// The font commands: the face of the four template controls; not stored.
void useFace(MainWindow& window, const char* face);

}  // namespace settings
