"""The hotkey of the user's choice: read from data.s at start, chosen anew in the dialog of the tray
entry "设置热键" with real keys typed into the system's hotkey control, and kept across a restart."""
import subprocess
import time

from tessarin import Tessarin, choose_menu_entry, open_tray_menu, press_hotkey, probe, screenshot, wait_until, xdotool

TITLE = '设置热键'


def toggles(app, keys):
    """The combination hides the visible window and brings it up again."""
    press_hotkey(keys)
    if not wait_until(lambda: not app.window().visible, timeout=5):
        return False
    press_hotkey(keys)
    return wait_until(lambda: app.window().visible, timeout=5)


def balloon_texts():
    """The texts of the tooltips that show, a balloon among them."""
    rc, out = probe('tips', 1000)
    return out.replace('\r', '').split('\n') if rc == 0 else []


def status(app):
    texts = app.dialog_texts(TITLE)
    return texts[4] if texts else None


def test_stored_combination_works_and_the_tray_entry_chooses_another_that_survives_a_restart(app):
    app.write_settings('[设置]\n热键=Ctrl+Alt+K\n')
    xdotool('mousemove', '--sync', 150, 200)  # over the window: nothing tucks meanwhile
    app.start()
    assert toggles(app, 'ctrl+alt+k')

    assert open_tray_menu() is not None
    assert choose_menu_entry(TITLE)
    texts = app.dialog_texts(TITLE)
    assert texts is not None and texts[0] == '当前热键：Ctrl+Alt+K'
    dialog = subprocess.run(['xdotool', 'search', '--name', '^' + TITLE + '$'], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, timeout=30).stdout.split()[-1].decode()
    xdotool('windowactivate', '--sync', dialog)

    # A key without a modifier is refused in the window.
    xdotool('key', 'j')
    assert probe('press', TITLE, '确定')[0] == 0
    assert wait_until(lambda: status(app) == '热键须含 Ctrl、Alt、Shift 或 Win 之一', timeout=5)
    screenshot('hotkey-dialog-refused')

    # Typed into the hotkey control as a user would.
    xdotool('key', 'ctrl+shift+j')
    assert wait_until(lambda: status(app) == '', timeout=5), 'the refusal stays after a new choice'
    screenshot('hotkey-dialog')
    assert probe('press', TITLE, '确定')[0] == 0
    assert probe('gone', 'TessarinHotkeyDialog', 5000)[0] == 0
    assert '热键=Ctrl+Shift+J' in app.read_settings()

    # The old combination is given up, the new one works.
    press_hotkey('ctrl+alt+k')
    time.sleep(1.0)
    assert app.window().visible
    assert toggles(app, 'ctrl+shift+j')

    app.stop()
    app.start()
    assert toggles(app, 'ctrl+shift+j')


def test_holding_the_hotkey_toggles_the_window_once(app):
    xdotool('mousemove', '--sync', 150, 200)  # over the window: the hotkey hides it rather than pulling it in
    app.start()
    ids = subprocess.run(['xdotool', 'search', '--name', '^Wine System Tray$'], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, timeout=30).stdout.split()
    seen = []
    for _ in range(3):
        # Held for 1.5 s: the keyboard repeats the key meanwhile.
        xdotool('windowactivate', '--sync', ids[0].decode())
        xdotool('keydown', 'super+grave')
        time.sleep(1.5)
        xdotool('keyup', 'super+grave')
        time.sleep(0.5)
        seen.append(app.window().visible)
    assert seen == [False, True, False]


def test_a_second_copy_elsewhere_says_in_a_balloon_that_the_hotkey_is_taken_and_runs_on(app, tmp_path):
    app.start()
    second = Tessarin(tmp_path / '另一份')
    try:
        second.start(wait=False)
        # The notification area's balloon is a tooltip window of its own: it says what is taken.
        notice = '热键 Win+` 已被占用，可在托盘菜单「设置热键」中更换'
        assert wait_until(lambda: notice in balloon_texts(), timeout=20), balloon_texts()
        screenshot('hotkey-taken-balloon')
        assert second.running()
        # The first copy keeps its hotkey.
        xdotool('mousemove', '--sync', 150, 200)
        assert toggles(app, 'super+grave')
    finally:
        # Ended without waiting for the windows of its class to go: the first copy's stay.
        if second.running():
            second.proc.kill()
            second.proc.wait(timeout=30)
        second.stop()
