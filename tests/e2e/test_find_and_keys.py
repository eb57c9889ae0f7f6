"""Find as you type and the keyboard: the hotkey gives the window the keyboard, typed pinyin
finds an item of a category that is not open, Enter starts it; Esc goes back to the open
category; Ctrl+Tab opens the next one; an item command on a result acts on its own category;
the keyboard comes back after every bring-up and after every box."""
import os
import shutil
import time

import pytest

from tessarin import BUILD, choose_menu_entry, menu_entries, press_hotkey, probe, recorded_launch, screenshot, \
    tray_icon_point, unmanaged_windows, wait_until, write_catalogue, xdotool

FAR_AWAY = (1000, 700)

ITEM_MENU = ['打开文件', '打开文件目录', '生成快捷方式', '-', '项目名称修改', '项目更改图标_从程序', '项目更改图标_从图标',
             '项目更换图标_从文件', '项目查看', '项目打开图标目录', '项目排序', '-', '项目删除']


def prepare(app):
    """'工具' open and stored; '附件' second, holding 记事本, the recorder with its arguments."""
    tools = os.path.join(app.run_dir, '工具箱')
    os.makedirs(tools)
    shutil.copy(os.path.join(BUILD, 'tests', 'recorder.exe'), tools)
    write_catalogue(app, {
        '工具': [('画图', 'C:\\nowhere\\mspaint.exe'), ('计算器', 'C:\\nowhere\\calc.exe')],
        '附件': [('写字板', 'C:\\nowhere\\write.exe'), ('记事本', '##APP##工具箱\\recorder.exe', '--from 记事本')],
        '系统': [('命令行', 'C:\\windows\\system32\\cmd.exe')],
    }, '工具')
    return os.path.join(tools, 'recorded.txt')


def label(app):
    return next((c.text for c in app.children() if c.visible and c.text.startswith(('类别：', '搜索：'))), None)


def captions(app):
    """The visible tile captions, top to bottom and left to right."""
    ox, oy, w, h = app.client_origin()
    shown = [c for c in app.children() if c.visible and c.cls == 'TessarinLabel' and c.x > 60 and c.text
             and c.text not in ('-', 'ｘ') and not c.text.startswith(('类别：', '搜索：'))]
    return [c.text for c in sorted(shown, key=lambda c: (c.x, c.y))]


def start(app):
    """Unmanaged: Wine 8 gives the X focus to a window that takes the Windows focus only when no
    window manager stands between, so the keys reach the window only if it took the focus itself."""
    with unmanaged_windows():
        app.start()


def double_click_tray_icon():
    xdotool('mousemove', '--sync', *tray_icon_point())
    xdotool('click', '--repeat', 2, '--delay', 80, 1)
    xdotool('mousemove', '--sync', *FAR_AWAY)


def type_into_search(app, text):
    """The window shows; the keys typed reach it only if it took the focus."""
    assert wait_until(lambda: app.window().visible, timeout=5)
    time.sleep(0.3)
    xdotool('type', '--delay', 60, text)
    assert wait_until(lambda: label(app) == '搜索：' + text, timeout=5), label(app)


def summon_and_type(app, text, bring_up=press_hotkey):
    """With the mouse away, the hotkey (or a double-click on the notification icon) brings the
    window up. Either gave another window the keyboard first (the harness activates the
    notification area's window before the hotkey), so the keys typed then reach ours only if
    bringing it up took the focus."""
    xdotool('mousemove', '--sync', *FAR_AWAY)
    time.sleep(0.4)  # a few dock ticks: the window knows the mouse is away
    bring_up()
    type_into_search(app, text)


def test_hotkey_then_pinyin_finds_an_item_of_another_category_and_enter_starts_it(app):
    recorded = prepare(app)
    start(app)
    summon_and_type(app, 'jsb')
    assert captions(app)[0] == '记事本'
    xdotool('key', 'Down')  # the focus frame on the first result
    time.sleep(0.3)
    screenshot('find-as-you-type-results')
    # The open category stays open and stored.
    assert '打开=工具' in app.read_settings()

    xdotool('key', 'Return')
    assert recorded_launch(recorded) == ('--from 记事本', '工具箱')
    assert wait_until(lambda: not app.window().visible, timeout=5)


def test_esc_shows_the_open_category_again_and_ctrl_tab_opens_the_next(app):
    prepare(app)
    start(app)
    summon_and_type(app, 'mlh')  # 命令行, of the third category
    assert captions(app) == ['命令行']
    xdotool('key', 'Escape')
    assert wait_until(lambda: label(app) == '类别：工具', timeout=5)
    assert captions(app) == ['画图', '计算器']

    xdotool('key', 'ctrl+Tab')
    assert wait_until(lambda: label(app) == '类别：附件', timeout=5)
    assert captions(app) == ['写字板', '记事本']
    assert wait_until(lambda: '打开=附件' in app.read_settings(), timeout=5)
    # Down twice frames the second tile; Esc with nothing typed hides the window like "-".
    xdotool('key', 'Down', 'Down')
    time.sleep(0.3)
    screenshot('find-as-you-type-focus-frame')
    # The menu key opens the framed tile's menu.
    xdotool('key', 'Menu')
    assert menu_entries() == ITEM_MENU
    xdotool('key', 'Escape')
    assert probe('gone', '#32768', 3000)[0] == 0
    xdotool('key', 'Escape')
    assert wait_until(lambda: not app.window().visible, timeout=5)


def test_an_item_command_from_the_keyboard_menu_acts_on_the_results_own_category(app):
    prepare(app)
    start(app)
    summon_and_type(app, 'jsb')
    xdotool('key', 'shift+F10')
    assert menu_entries() == ITEM_MENU
    assert choose_menu_entry('项目名称修改')
    assert app.dialog_texts('修改项目标题') is not None
    xdotool('mousemove', '--sync', *FAR_AWAY)  # keys go to the window under the pointer when no window has the focus
    assert probe('type', '修改项目标题', '记事本二')[0] == 0
    assert probe('press', '修改项目标题', '#1')[0] == 0

    def accessories():
        with open(os.path.join(app.data_dir, '附件.tr2'), 'rb') as f:
            return f.read().decode('gbk')
    assert wait_until(lambda: '记事本二@#@#' in accessories(), timeout=5), accessories()
    assert accessories().startswith('写字板@#@#')
    with open(os.path.join(app.data_dir, '工具.tr2'), 'rb') as f:
        assert '记事本' not in f.read().decode('gbk')
    assert '打开=工具' in app.read_settings()
    # The results show the new name; Esc shows the open category as it was.
    assert wait_until(lambda: captions(app)[:1] == ['记事本二'], timeout=5), captions(app)
    assert label(app) == '搜索：jsb'
    # The box gave the keyboard back: Esc reaches the window with no click on it.
    xdotool('key', 'Escape')
    assert wait_until(lambda: captions(app) == ['画图', '计算器'], timeout=5), captions(app)
    assert label(app) == '类别：工具'


@pytest.mark.parametrize('bring_up', [press_hotkey, double_click_tray_icon], ids=['hotkey', 'notification icon'])
def test_the_first_bring_up_after_start_takes_the_keys(app, bring_up):
    """Hidden by "-" after the start, then brought up: shown again is not enough, the letters
    typed must reach the search."""
    prepare(app)
    start(app)
    app.click_control(app.control('-'))
    assert wait_until(lambda: not app.window().visible, timeout=5)
    summon_and_type(app, 'jsb', bring_up)
    assert captions(app)[0] == '记事本'


def cancel_rename_box():
    assert probe('press', '修改类别名称', '取消')[0] == 0


def close_order_editor():
    assert probe('wait', 'TessarinOrderEditor', 5000)[0] == 0
    assert probe('post', 'TessarinOrderEditor', 0x10, 0, 0)[0] == 0  # WM_CLOSE


@pytest.mark.parametrize('target, entry, close', [
    ('工具', '类别更名', cancel_rename_box),
    ('画图', '项目排序', close_order_editor),
], ids=['category rename box', 'item order editor'])
def test_the_window_hidden_for_a_box_or_editor_comes_back_with_the_keyboard(app, target, entry, close):
    prepare(app)
    start(app)
    app.click_control(next(c for c in app.children() if c.visible and c.text == target), button=3)
    assert choose_menu_entry(entry)
    xdotool('mousemove', '--sync', *FAR_AWAY)
    assert wait_until(lambda: not app.window().visible, timeout=5)
    close()
    type_into_search(app, 'jsb')


def test_what_is_started_most_comes_first_and_stays_first_after_a_restart(app):
    """Three starts of 记事本 through Enter: typing its first letter then puts it ahead of the
    other names that begin with j, which come before it in the catalogue, also after a restart."""
    recorded = prepare(app)
    with open(os.path.join(app.data_dir, '工具.tr2'), 'ab') as f:
        f.write('截图@#@#C:\\nowhere\\snip.exe@#@#null@#@#null$%$%'.encode('gbk'))
    start(app)
    summon_and_type(app, 'j')
    assert captions(app)[0] == '计算器', captions(app)  # catalogue order while nothing is used
    xdotool('key', 'Escape', 'Escape')  # the query cleared, then the window hidden
    assert wait_until(lambda: not app.window().visible, timeout=5)
    for _ in range(3):
        if os.path.exists(recorded):
            os.remove(recorded)
        summon_and_type(app, 'jsb')
        xdotool('key', 'Return')
        assert recorded_launch(recorded) == ('--from 记事本', '工具箱')
        assert wait_until(lambda: not app.window().visible, timeout=5)

    summon_and_type(app, 'j')
    assert captions(app)[0] == '记事本', captions(app)

    def counted():
        path = os.path.join(app.data_dir, 'counts.s')
        return os.path.exists(path) and open(path, 'rb').read().startswith(b'3.000\t')
    assert wait_until(counted, timeout=5)
    app.stop()
    start(app)
    summon_and_type(app, 'j')
    assert captions(app)[0] == '记事本', captions(app)
