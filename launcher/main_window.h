// The main window "Tessarin_413": its fixed controls (the hidden templates, the category label,
// the two corner buttons, the selection frame) and its message dispatch. What happens above the
// launcher (start-up, ending, menu commands) is handed to app/ through Events.
#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/controls.h"
#include "platform/dpi.h"
#include "platform/handles.h"

namespace launcher {

class MainWindow {
public:
    struct Events {
        std::function<void()> created;          // the window exists; run the start-up sequence
        std::function<void()> closeRequested;   // the close button "ｘ" (or the system's close)
        std::function<void(UINT)> menuCommand;  // an entry of one of the popup menus was chosen
        std::function<void()> sessionEnding;    // Windows is logging off or shutting down
        std::function<void(int)> hotkey;        // WM_HOTKEY with its identifier
        std::function<void()> sizeChanged;      // after the corner buttons have been placed
        std::function<void(UINT_PTR)> timer;    // a timer of the main window fired
        // A mouse event on the window's own background (not on a control).
        std::function<void(platform::controls::MouseEvent)> backgroundMouse;
        // A mouse event on a generated control (category button, tile caption or icon).
        std::function<void(platform::controls::MouseEvent, HWND)> controlMouse;
        // The window moved to a monitor of another DPI: it has its new size, fonts and fixed
        // controls; what is generated must be laid out again.
        std::function<void()> dpiChanged;
        // A system setting or the displays changed (WM_SETTINGCHANGE, WM_DISPLAYCHANGE).
        std::function<void()> displayChanged;
        // Typed characters, keys and the input method's composition (launcher/keyboard.h);
        // true when handled.
        std::function<bool(UINT, WPARAM, LPARAM)> keyboard;
    };

    MainWindow() = default;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window at its designed place and size; the created event runs inside.
    bool create(Events events);
    HWND hwnd() const { return hwnd_; }
    // The DPI the window is drawn at; every designed size is scaled to it.
    int dpi() const { return dpi_; }
    // The tile size in device pixels.
    int tileSizeOnScreen() const { return platform::dpi::scaled(tileSize, dpi_); }

    // The templates' font (caption, category button, category label and measuring canvas share it).
    HFONT templateFont() const { return font_; }
    // Sets the face of the four template controls; size and style stay. Clones change at their next layout.
    void setTemplateFace(const std::string& face);
    const std::string& templateFace() const { return face_; }

    HWND categoryButtonTemplate() const { return categoryButtonTemplate_; }
    HWND canvas() const { return canvas_; }
    HWND categoryLabel() const { return categoryLabel_; }
    const std::array<HWND, 4>& frameLabels() const { return frame_; }

    // How the templates look; clones are made with the same look.
    static platform::controls::LabelLook captionLook();
    static platform::controls::LabelLook categoryButtonLook();

    // Puts the corner buttons, the category label and the selection frame above the generated controls.
    void raiseOverlays() const;

    void hide() const;
    void show() const;
    bool visible() const;
    SIZE clientSize() const;
    RECT windowRect() const;

    // Values the layout reads; the settings set them. The tile size is in 96-DPI pixels.
    int tileSize = 30;
    int captionLimit = 10;

    // The window procedure's entry points (platform/member_window.h).
    void windowCreated(HWND w) { hwnd_ = w; }
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void windowDestroyed() { hwnd_ = nullptr; }

private:
    void onCreate();
    void onSize();
    void onDpiChanged(int dpi, LPARAM suggested);
    void placeTemplates();
    // The face at the window's DPI, made once and kept.
    HFONT fontFor(const std::string& face);
    void onControlMouse(WPARAM event, HWND control);

    HWND hwnd_ = nullptr;
    Events events_;
    int dpi_ = platform::dpi::kDesignDpi;
    bool dpiChanging_ = false;
    std::string face_;
    HFONT font_ = nullptr;
    // Fonts stay alive while clones made before a face or DPI change may still use them.
    std::map<std::pair<std::string, int>, platform::win::UniqueFont> fontsByFace_;
    HWND categoryButtonTemplate_ = nullptr, captionTemplate_ = nullptr, canvas_ = nullptr, categoryLabel_ = nullptr;
    HWND hideButton_ = nullptr, closeButton_ = nullptr;
    std::array<HWND, 4> frame_{};
    platform::win::UniqueBrush background_;
};

}  // namespace launcher
