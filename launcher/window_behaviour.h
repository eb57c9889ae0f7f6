// When the main window is visible and where it sits: the hotkey, bringing it up with the
// keyboard (and the keyboard back after a command's box), the dock timer that tucks it at a
// screen edge and hides it after 30 s away, the delayed relayout and geometry save after size
// changes, and the drag by its background. The rules are in docking.h.
#pragma once
#include <windows.h>

#include <functional>

#include "launcher/docking.h"
#include "platform/delayed_action.h"

namespace launcher {

class MainWindow;

// What the behaviour asks of the layers around it; app/ fills them. All run on the window thread.
struct LayoutHooks {
    std::function<void()> relayoutAll;
    std::function<void()> placeCategoryLabel;
    std::function<void()> hideSelectionFrame;
    std::function<void()> saveGeometry;
    std::function<void()> broughtUpHidden;  // bringUp showed the window after it was hidden
};

class WindowBehaviour {
public:
    static constexpr UINT_PTR kDockTimer = 1;  // "时钟1"
    static constexpr int kDockMilliseconds = 100;
    static constexpr int kRelayoutDelayMilliseconds = 500;
    static constexpr int kGeometrySaveDelayMilliseconds = 5000;

    explicit WindowBehaviour(MainWindow& window) : window_(window) {}
    WindowBehaviour(const WindowBehaviour&) = delete;
    WindowBehaviour& operator=(const WindowBehaviour&) = delete;

    void setHooks(LayoutHooks hooks) { hooks_ = std::move(hooks); }
    // Starts the dock timer once the window shows. Size changes before this are the window
    // taking its stored size: they place the label but neither relayout nor save anything.
    void start();

    void onHotkey(int identifier, int hotkeyId);
    // Shows the window, pulls it in from an edge and pins it until the mouse comes near. It
    // takes the keyboard, so that typing goes to it.
    void bringUp();
    // Shows the window where it is (when hidden) as the foreground window with the keyboard
    // focus: after the hotkey, the notification icon, and a command's box, picker or editor.
    void takeKeyboard();
    // Runs a command. When a box, picker or editor of this program took the keyboard meanwhile,
    // the window, if it shows, takes it back after; a program or folder the command started
    // keeps it.
    void aroundCommand(const std::function<void()>& command);
    void hideWindow();
    // False for a timer that is not the dock timer.
    bool onTimer(UINT_PTR timer);
    void onSizeChanged();
    // Left press on the background: the system's move loop moves the window until release.
    void dragByBackground();
    // An order editor: the window hides while it is open and shows again after it (relaid out
    // first when asked) with the keyboard. The docking state stays as it was.
    void aroundOrderEditor(const std::function<void()>& runEditor, bool relayoutAfter);

    const docking::DockState& state() const { return state_; }

private:
    void dockTick();
    void focusAfresh();
    void raise();
    void moveTo(const docking::Rect& r);
    docking::Rect rect() const;
    docking::Edges edges(const docking::Rect& r) const;
    // The strips and the near margin for the DPI of the monitor the window is on.
    docking::Metrics metrics() const;

    MainWindow& window_;
    LayoutHooks hooks_;
    docking::DockState state_;
    bool started_ = false;
    // Last: they go first, before anything their work uses.
    platform::DelayedAction relayoutLater_{[this] { if (hooks_.relayoutAll) hooks_.relayoutAll(); }};
    platform::DelayedAction saveGeometryLater_{[this] { if (hooks_.saveGeometry) hooks_.saveGeometry(); }};
};

}  // namespace launcher
