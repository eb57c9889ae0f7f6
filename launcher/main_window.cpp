/*
 * Creates and runs the main window. create registers the class with a grey background brush and
 * creates the window at the system DPI; WM_CREATE then builds the hidden templates, the category
 * label, the corner buttons and the four selection frame edges. handle passes messages to the
 * Events callbacks, and what it does not answer goes to DefWindowProcW. dpi_, face_ and a font
 * cache keyed by face and DPI are shared by the methods: a DPI change refreshes the fonts, places
 * the templates again and takes the suggested rectangle, with dpiChanging_ keeping sizeChanged
 * quiet.
 */
#include "launcher/main_window.h"

#include "launcher/main_window_form.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/member_window.h"
#include "platform/window_thread.h"

namespace launcher {

namespace {

// The same grey paints the class background and the labels' back colour, so captions and the
// canvas blend with the window.
constexpr COLORREF kBackground = RGB(form::kBackgroundGrey, form::kBackgroundGrey, form::kBackgroundGrey);

platform::controls::LabelLook buttonLook() { return {RGB(255, 255, 255), RGB(72, 72, 72), true, true}; }
platform::controls::LabelLook categoryLabelLook() { return {RGB(220, 220, 220), kBackground, false, false}; }
platform::controls::LabelLook frameLook() { return {RGB(255, 0, 0), RGB(255, 0, 0), false, false}; }

HWND labelAt(HWND parent, const char* text, form::Box b, HFONT font, const platform::controls::LabelLook& look, bool visible) {
    return platform::controls::createLabel(parent, text, b.x, b.y, b.width, b.height, font, look, visible);
}

void place(HWND control, form::Box b) { platform::controls::setBounds(control, b.x, b.y, b.width, b.height); }

}  // namespace

platform::controls::LabelLook MainWindow::captionLook() { return {RGB(255, 255, 255), kBackground, false, false}; }
platform::controls::LabelLook MainWindow::categoryButtonLook() { return buttonLook(); }

bool MainWindow::create(Events events) {
    // events_ must be set before the window is created: WM_CREATE is dispatched inside
    // createWindow, and onCreate calls events_.created.
    events_ = std::move(events);
    background_.reset(CreateSolidBrush(kBackground));
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    // CS_DBLCLKS makes the window receive double-click messages.
    platform::controls::registerClass(form::kMainWindowClass, platform::memberWindowProc<MainWindow>, CS_DBLCLKS, background_.get(), icon);
    // Not yet on any monitor: created for the primary one, which has the system's DPI.
    const form::Box b = platform::dpi::scaledBox(form::kMainWindow, platform::dpi::systemDpi());
    HWND w = platform::controls::createWindow(WS_EX_TOOLWINDOW, form::kMainWindowClass, form::kMainWindowCaption,
                                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, b.x, b.y,
                                    b.width, b.height, nullptr, 0, this);
    return w != nullptr;
}

LRESULT MainWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_SIZE:
        onSize();
        // The resize that a DPI change makes itself does not report sizeChanged; onDpiChanged
        // reports dpiChanged afterwards instead.
        if (!dpiChanging_ && events_.sizeChanged) events_.sizeChanged();
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(platform::dpi::fromMessage(wp), lp);
        return 0;
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
        if (events_.displayChanged) events_.displayChanged();
        // break, not return, so DefWindowProcW also sees the change.
        break;
    case WM_HOTKEY:
        if (events_.hotkey) events_.hotkey(static_cast<int>(wp));
        return 0;
    case WM_TIMER:
        if (events_.timer) events_.timer(wp);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (events_.backgroundMouse)
            events_.backgroundMouse(msg == WM_LBUTTONDOWN ? platform::controls::MouseEvent::LeftPress : platform::controls::MouseEvent::RightPress);
        return 0;
    case platform::controls::kMouseMessage:
        onControlMouse(wp, reinterpret_cast<HWND>(lp));
        return 0;
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_CONTEXTMENU:
        // When the keyboard callback is missing or returns false, the message falls through to
        // DefWindowProcW, which shows the composition window or runs the system keys.
        if (events_.keyboard && events_.keyboard(msg, wp, lp)) return 0;
        break;
    case platform::window_thread::kRunPostedMessage:
        platform::window_thread::runPosted(lp);
        return 0;
    case WM_COMMAND:
        // A high word of 0 and an lParam of 0 mark a menu choice, not an accelerator or a control
        // notification.
        if (HIWORD(wp) == 0 && lp == 0 && events_.menuCommand) events_.menuCommand(LOWORD(wp));
        return 0;
    case WM_CLOSE:
        // The system's close (Alt+F4, the frame's menu) asks like the close button.
        if (events_.closeRequested) events_.closeRequested();
        return 0;
    case WM_QUERYENDSESSION:
        // TRUE lets the session end.
        return TRUE;
    case WM_ENDSESSION:
        // wParam is nonzero only when the session really ends, not when ending was cancelled.
        if (wp && events_.sessionEnding) events_.sessionEnding();
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

void MainWindow::onCreate() {
    // setTarget runs first, so work posted to the window thread can reach this window from now on.
    platform::window_thread::setTarget(hwnd_);
    // The DPI is read from the window itself, which may differ from the system DPI used for its
    // creation.
    dpi_ = platform::dpi::forWindow(hwnd_);
    setTemplateFace(form::kTemplateFace);
    auto at = [this](form::Box b) { return platform::dpi::scaledBox(b, dpi_); };
    categoryButtonTemplate_ = labelAt(hwnd_, "类别按钮", at(form::kCategoryButtonTemplate), font_, buttonLook(), false);
    captionTemplate_ = labelAt(hwnd_, "热键兼项目", at(form::kCaptionTemplate), font_, captionLook(), false);
    canvas_ = labelAt(hwnd_, "", at(form::kCanvas), font_, captionLook(), false);
    categoryLabel_ = labelAt(hwnd_, "类别：", at(form::kCategoryLabel), font_, categoryLabelLook(), true);
    hideButton_ = labelAt(hwnd_, "-", at(form::kHideButton), font_, buttonLook(), true);
    closeButton_ = labelAt(hwnd_, "ｘ", at(form::kCloseButton), font_, buttonLook(), true);
    // Frame edges have no font and start hidden at 1x1; they are placed and shown later.
    for (HWND& f : frame_) f = labelAt(hwnd_, "", {0, 0, 1, 1}, nullptr, frameLook(), false);
    // Earlier WM_SIZE messages during creation returned early because the corner buttons did not
    // exist yet; this call places them.
    onSize();
    if (events_.created) events_.created();
}

HFONT MainWindow::fontFor(const std::string& face) {
    // The map's operator[] adds an empty entry for a new face and DPI, which is filled once and
    // reused later.
    auto& font = fontsByFace_[{face, dpi_}];
    if (!font) font = platform::fonts::create(face, platform::dpi::scaled(form::kTemplateFontHeight, dpi_));
    return font.get();
}

void MainWindow::setTemplateFace(const std::string& face) {
    face_ = face;
    font_ = fontFor(face);
    // The null checks matter because onCreate calls this before it creates the controls; those
    // controls then get font_ when they are created.
    for (HWND c : {categoryButtonTemplate_, captionTemplate_, canvas_, categoryLabel_})
        if (c) platform::controls::setFont(c, font_);
}

void MainWindow::placeTemplates() {
    const std::pair<HWND, form::Box> fixed[] = {{categoryButtonTemplate_, form::kCategoryButtonTemplate},
                                                {captionTemplate_, form::kCaptionTemplate},
                                                {canvas_, form::kCanvas},
                                                {categoryLabel_, form::kCategoryLabel}};
    for (const auto& [control, box] : fixed) place(control, platform::dpi::scaledBox(box, dpi_));
}

void MainWindow::onDpiChanged(int newDpi, LPARAM suggested) {
    dpi_ = newDpi;
    setTemplateFace(face_);
    // The corner buttons keep the designed face whatever the templates show.
    for (HWND c : {hideButton_, closeButton_}) platform::controls::setFont(c, fontFor(form::kTemplateFace));
    placeTemplates();
    // Part of this change rather than a resize of the user's: nothing is scheduled for it.
    dpiChanging_ = true;
    // Resizing to the suggested rectangle sends WM_SIZE while dpiChanging_ is still true.
    platform::dpi::takeSuggestedRect(hwnd_, suggested);
    dpiChanging_ = false;
    onSize();
    if (events_.dpiChanged) events_.dpiChanged();
}

void MainWindow::onSize() {
    if (!hideButton_) return;
    SIZE c = clientSize();
    // The corner buttons are placed from the client width alone.
    auto corner = form::cornerButtons(c.cx, dpi_);
    place(hideButton_, corner.hide);
    place(closeButton_, corner.close);
}

void MainWindow::onControlMouse(WPARAM event, HWND control) {
    auto e = static_cast<platform::controls::MouseEvent>(event);
    if (control == closeButton_ || control == hideButton_) {
        // Corner buttons act only on a left click; their other mouse events are dropped and never
        // reach controlMouse.
        if (e != platform::controls::MouseEvent::LeftClick) return;
        // The hide button hides the window directly, with no event sent.
        if (control == hideButton_) hide();
        else if (events_.closeRequested) events_.closeRequested();
        return;
    }
    if (events_.controlMouse) events_.controlMouse(e, control);
}

void MainWindow::raiseOverlays() const {
    // Each control is moved to the top in turn, so later ones end up above earlier ones, and the
    // frame edges end up topmost.
    for (HWND c : {categoryLabel_, hideButton_, closeButton_, frame_[0], frame_[1], frame_[2], frame_[3]})
        SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::hide() const { ShowWindow(hwnd_, SW_HIDE); }
void MainWindow::show() const { ShowWindow(hwnd_, SW_SHOW); }
bool MainWindow::visible() const { return IsWindowVisible(hwnd_) != FALSE; }

SIZE MainWindow::clientSize() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    // The client rectangle starts at (0, 0), so its right and bottom give the size.
    return {r.right - r.left, r.bottom - r.top};
}

RECT MainWindow::windowRect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
}

}  // namespace launcher
