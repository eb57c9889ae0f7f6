// The settings applied to the main window, and the settings commands of the tray menu.
#pragma once

class IniFile;
class MainWindow;

namespace settings {

// The stored position and size, applied before the window shows. They are 96-DPI units, in device
// pixels at the DPI of the monitor they lie on; a place on no screen comes back onto one.
void restoreGeometry(const IniFile& file, MainWindow& window);
// Icon size, caption length and window title; nothing is laid out.
void applySettings(const IniFile& file, MainWindow& window);
// The window's rectangle stored in 96-DPI units of its DPI.
void saveGeometry(IniFile& file, const MainWindow& window);

// The three input-box commands; each ends with applySettings, after OK or Cancel.
void askIconSize(IniFile& file, MainWindow& window);
void askCaptionLength(IniFile& file, MainWindow& window);
void askWindowTitle(IniFile& file, MainWindow& window);
// The font commands: the face of the four template controls; not stored.
void useFace(MainWindow& window, const char* face);

}  // namespace settings
