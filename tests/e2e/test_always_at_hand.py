"""Always at hand: the hotkey, tucking at a screen edge, the delayed geometry save after resizing,
the notification-area icon with its menu, and the credits' toasts."""
import os
import time

from tessarin import (BackgroundProbe, menu_entries, open_tray_menu, press_hotkey, probe, screenshot, tray_icon_point,
                      unmanaged_windows, wait_until, xdotool)

TRAY_MENU = ['关于程序', '窗口界面设置 [submenu]', '\t设置_图标大小', '\t设置_项目文本长度', '\t设置_窗口标题',
             '窗口字体设置 [submenu]', '\t设置字体_微软雅黑', '\t设置字体_宋体', '设置热键', '恢复备份 [submenu]',
             '\t（还没有备份）', '-', '开机启动程序',
             '关闭屏幕', '-', '重启电脑', '关闭电脑', '-', '退出']
CREDITS = ['Orvane', '设计...', '开发...', '制作...', '2020年', '8月31日', '鸣谢！']
FAR_AWAY = (1000, 700)


def mouse(x, y):
    xdotool('mousemove', '--sync', x, y)


def left_of(app):
    return app.window().x


def click_menu_row(row_from_top=None, row_from_bottom=None):
    """Clicks an entry of the open menu by its position; entries are about 17 px high."""
    rc, out = probe('window', '#32768')
    x, y, w, h = (int(v) for v in out.split()[:4])
    target = y + 4 + 17 * row_from_top + 8 if row_from_top is not None else y + h - 4 - 17 * row_from_bottom - 8
    mouse(x + w // 2, target)
    xdotool('click', 1)


def test_hotkey_hides_the_window_and_brings_it_up_pinned(app):
    app.write_settings('[窗口数据]\nx=0\ny=100\n')
    # The mouse over the window from the first dock tick on, so that it never tucks meanwhile:
    # with the mouse over it, the hotkey hides it.
    mouse(150, 200)
    app.start()
    time.sleep(0.3)
    assert left_of(app) == 0
    press_hotkey()
    assert wait_until(lambda: not app.window().visible, timeout=5)
    # Hidden, the hotkey brings it up: at the edge, and pinned, so the mouse far away leaves it there.
    mouse(*FAR_AWAY)
    press_hotkey()
    assert wait_until(lambda: app.window().visible, timeout=5)
    time.sleep(1.0)
    assert left_of(app) == 0
    # Once the mouse has come near (a few dock ticks), leaving makes it tuck.
    mouse(150, 200)
    time.sleep(0.6)
    mouse(*FAR_AWAY)
    assert wait_until(lambda: left_of(app) < 0, timeout=5)
    # Tucked with the mouse away, the hotkey brings it up again rather than hiding it.
    press_hotkey()
    assert wait_until(lambda: left_of(app) == 0, timeout=5)
    assert app.window().visible


def test_window_at_the_left_edge_tucks_and_comes_back_when_the_mouse_nears(app):
    app.write_settings('[窗口数据]\nx=-5\ny=100\n')
    with unmanaged_windows():
        mouse(*FAR_AWAY)
        app.start()
        assert wait_until(lambda: left_of(app) == 2 - 380, timeout=5), app.window()
        screenshot('always-at-hand-tucked')
        mouse(10, 200)
        assert wait_until(lambda: left_of(app) == 0, timeout=5), app.window()
        # And away again, it tucks again.
        mouse(*FAR_AWAY)
        assert wait_until(lambda: left_of(app) == 2 - 380, timeout=5)


def test_two_quick_resizes_save_the_geometry_once_five_seconds_later(app):
    app.write_settings('[设置]\n显示文本=10\n')
    app.start()
    mouse(200, 200)  # over the window: nothing tucks or hides meanwhile
    window = app.x_window()
    xdotool('windowsize', '--sync', window, 420, 300)
    time.sleep(0.2)
    xdotool('windowsize', '--sync', window, 460, 320)
    resized = time.monotonic()
    w = app.window()
    assert (w.width, w.height) == (460, 320)

    time.sleep(3.5)
    assert 'w=' not in app.read_settings()
    # The four values are written one after another.
    assert wait_until(lambda: 'h=' in app.read_settings(), timeout=8)
    assert time.monotonic() - resized >= 4.5
    settings = app.read_settings()
    for line in (f'x={w.x}', f'y={w.y}', 'w=460', 'h=320'):
        assert line in settings
    # Saved once: the file stays as it is.
    path = os.path.join(app.data_dir, 'data.s')
    written = os.stat(path).st_mtime_ns
    time.sleep(1.5)
    assert os.stat(path).st_mtime_ns == written


def test_dragging_the_background_moves_the_window_and_saves_nothing(app):
    app.write_settings('[设置]\n显示文本=10\n')
    app.start()
    ox, oy, _, _ = app.client_origin()
    mouse(ox + 150, oy + 200)
    xdotool('mousedown', 1)
    mouse(ox + 250, oy + 260)
    mouse(ox + 400, oy + 350)
    xdotool('mouseup', 1)
    assert wait_until(lambda: (app.window().x, app.window().y) == (50 + 250, 50 + 150), timeout=5), app.window()
    time.sleep(5.5)
    assert 'x=' not in app.read_settings()


def test_tray_icon_double_click_brings_the_window_up_and_right_click_opens_the_menu(app):
    app.start()
    app.click_control(app.control('-'))
    assert wait_until(lambda: not app.window().visible, timeout=5)
    x, y = tray_icon_point()
    mouse(x, y)
    xdotool('click', '--repeat', 2, '--delay', 80, 1)
    assert wait_until(lambda: app.window().visible, timeout=5)

    assert open_tray_menu() == TRAY_MENU
    screenshot('always-at-hand-tray-menu')
    xdotool('key', 'Escape')


def toast_changes(output):
    """The watcher's lines: (ms, visible, alpha, extended style, text)."""
    changes = []
    for line in output.replace('\r', '').split('\n')[1:]:
        if line:
            ms, visible, alpha, style, text = (line.split(' ', 4) + [''])[:5]
            changes.append((int(ms), visible == '1', int(alpha), int(style, 16), text))
    return changes


def test_about_shows_the_credits_as_toasts_that_fade(app):
    app.start()
    assert open_tray_menu() is not None
    # A toast lasts half a second, less than a probe takes to start: one probe watches it from
    # inside its process, started before the click.
    watch = BackgroundProbe('watch', 'Tessarin_Toast', CREDITS[-1], 30000)
    assert watch.wait_for('watching')
    click_menu_row(row_from_top=0)  # "关于程序"
    if watch.wait_for(CREDITS[1], timeout=20):
        screenshot('always-at-hand-toast')
    rc, out = watch.result()
    assert rc == 0, out
    changes = toast_changes(out)
    # Every text showed, in order, and from its first moment: visible and not fully transparent.
    shown = [(text, alpha) for _, visible, alpha, _, text in changes if visible]
    firsts = [(text, alpha) for i, (text, alpha) in enumerate(shown) if i == 0 or shown[i - 1][0] != text]
    assert [text for text, _ in firsts if text in CREDITS] == CREDITS, out
    assert all(alpha != 0 for text, alpha in firsts if text in CREDITS), out
    # Layered (0x80000) and letting clicks through (0x20), at less than full opacity while it shows.
    assert any(visible and 0 < alpha < 255 and style & 0x80020 == 0x80020 for _, visible, alpha, style, _ in changes), out
    # The last text fades: its opacity only falls, and the window hides soon after it came.
    last = [(ms, alpha) for ms, visible, alpha, _, text in changes if visible and text == CREDITS[-1]]
    alphas = [alpha for _, alpha in last]
    assert len(alphas) >= 3 and alphas == sorted(alphas, reverse=True) and alphas[-1] < alphas[0], out
    assert not changes[-1][1] and changes[-1][0] - last[0][0] < 2000, out


def test_exit_in_the_tray_menu_ends_at_once_and_takes_the_icon_away(app):
    app.write_settings('[窗口数据]\nx=120\n')
    app.start()
    assert open_tray_menu() is not None
    click_menu_row(row_from_bottom=0)  # "退出"
    assert wait_until(lambda: not app.running(), timeout=10)
    assert app.proc.returncode == 0
    assert wait_until(lambda: tray_icon_point() is None, timeout=5)
    # The window's geometry is not written (the catalogue's own keys are).
    settings = app.read_settings()
    assert '[窗口数据]\r\nx=120\r\n' in settings
    assert all(key not in settings for key in ('y=', 'w=', 'h='))


def test_window_title_entry_of_the_tray_submenu_runs_its_settings_command(app):
    app.write_settings('[设置]\n显示文本=10\n')
    app.start()
    assert open_tray_menu() is not None
    rc, out = probe('window', '#32768')
    menu_x = int(out.split()[0])
    click_menu_row(row_from_top=1)  # "窗口界面设置" opens its submenu
    assert wait_until(lambda: int(probe('window', '#32768')[1].split()[0]) != menu_x, timeout=5)
    click_menu_row(row_from_top=2)  # "设置_窗口标题"
    assert app.dialog_texts('设置窗口标题') is not None
    assert probe('type', '设置窗口标题', '我的启动器')[0] == 0
    assert probe('press', '设置窗口标题', '确定')[0] == 0
    assert wait_until(lambda: app.window().caption == '我的启动器', timeout=5)
    assert '窗口标题=我的启动器' in app.read_settings()
