"""The order editors and the autostart entry, reached through the real menus."""
import os
import subprocess
import tempfile
import time

from tessarin import (choose_menu_entry, open_tray_menu, probe, screenshot, wait_until, write_catalogue, xdotool)

EDITOR = 'TessarinOrderEditor'


def editor_controls():
    rc, out = probe('children', EDITOR)
    controls = {}
    for line in out.replace('\r', '').split('\n'):
        if line.strip():
            cls, x, y, w, h, visible, *text = line.split(' ')
            controls[' '.join(text) or cls] = (int(x), int(y), int(w), int(h))
    return controls


def click_in_editor(x, y):
    rc, out = probe('client', EDITOR)
    ox, oy = (int(v) for v in out.split()[:2])
    xdotool('mousemove', '--sync', ox + x, oy + y)
    xdotool('click', 1)


def click_editor_button(text):
    x, y, w, h = editor_controls()[text]
    click_in_editor(x + w // 2, y + h // 2)


def category_text(app, name):
    with open(os.path.join(app.data_dir, name + '.tr2'), 'rb') as f:
        return f.read().decode('gbk')


def test_item_order_editor_moves_the_third_item_to_the_top(app):
    write_catalogue(app, {'工具': [('一', 'C:\\1.exe'), ('二', 'C:\\2.exe'), ('三', 'C:\\3.exe'), ('四', 'C:\\4.exe')]}, '工具')
    app.start()
    tile = next(c for c in app.children() if c.visible and c.text == '一')
    app.click_control(tile, button=3)
    assert choose_menu_entry('项目排序')
    assert probe('wait', EDITOR, 5000)[0] == 0
    assert wait_until(lambda: not app.window().visible, timeout=3)
    # A click on the first row, then the keyboard down to the third.
    click_in_editor(100, 32)
    xdotool('key', 'Down', 'Down')
    click_editor_button('上移')
    click_editor_button('上移')
    screenshot('editor-items')
    click_editor_button('保存')
    assert probe('gone', EDITOR, 5000)[0] == 0
    assert wait_until(lambda: category_text(app, '工具').startswith('三@#@#'), timeout=5), category_text(app, '工具')
    assert [r.split('@#@#')[0] for r in category_text(app, '工具').split('$%$%') if r] == ['三', '一', '二', '四']
    assert wait_until(lambda: app.window().visible, timeout=3)


def reg_query():
    with tempfile.TemporaryFile() as out:
        subprocess.run(['wine', 'reg', 'query', 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run', '/v',
                        'tessarin', '/reg:32'], stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL,
                       timeout=60)
        out.seek(0)
        return out.read().decode('utf-8', 'replace')


def test_autostart_entry_sets_and_removes_the_run_value_with_its_check_mark(app):
    app.start()
    entries = open_tray_menu()
    assert '开机启动程序' in entries
    assert choose_menu_entry('开机启动程序')
    texts = app.dialog_texts('信息：')
    assert texts is not None and '已设置开机启动！' in texts
    probe('press', '信息：', '#1')
    try:
        assert 'tessarin' in reg_query()
        assert 'Tessarin.exe' in reg_query()
        assert '开机启动程序 [checked]' in open_tray_menu()
        screenshot('tray-menu-autostart-checked')
    finally:
        # Always leave the prefix without the value.
        assert choose_menu_entry('开机启动程序')
        texts = app.dialog_texts('信息：')
        probe('press', '信息：', '#1')
    assert texts is not None and '已去除开机启动！' in texts
    assert 'tessarin' not in reg_query()
    assert '开机启动程序' in open_tray_menu()
    xdotool('key', 'Escape')
