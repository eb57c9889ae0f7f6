"""At 150 % and 200 % display scale (the prefix's LogPixels at 144 and 192): the same windows as at
100 %, every designed size scaled and every text fitting its control, while what is stored stays
in 96-DPI units. The prefix goes back to 96 after each scale, whatever happened."""
import os

import pytest

from tessarin import (MAIN_CLASS, ROOT, choose_menu_entry, open_tray_menu, probe, scaled, screenshot, set_display_dpi,
                      unmanaged_windows, wait_until, write_catalogue, xdotool)

FAR_AWAY = (1000, 700)
CATEGORIES = {'短': [('甲', 'C:\\windows\\notepad.exe')],
              '工具和程序': [('记事本', 'C:\\windows\\notepad.exe'), ('一个很长的名字', 'C:\\windows\\regedit.exe'),
                        ('画图', 'C:\\windows\\notepad.exe')]}


def with_program_icon(app):
    """The first tile of the open category shows the program's own icon: images from 16 to 256 pixels."""
    with open(os.path.join(ROOT, 'app', 'tessarin.ico'), 'rb') as source:
        with open(os.path.join(app.data_dir, '%032x.ico' % 2), 'wb') as f:
            f.write(source.read())


@pytest.fixture(scope='module', params=[144, 192])
def dpi(request):
    set_display_dpi(request.param)
    try:
        yield request.param
    finally:
        set_display_dpi(96)


def box(control):
    return control.x, control.y, control.width, control.height


def measured(window_class):
    """Per visible control with a text: (its client width, height, its text's width, height in its font, text)."""
    rc, out = probe('measure', window_class)
    assert rc == 0
    rows = []
    for line in out.replace('\r', '').split('\n'):
        if '\t' in line:
            numbers, text = line.split('\t', 1)
            rows.append(tuple(int(v) for v in numbers.split()) + (text,))
    return rows


def assert_texts_fit(window_class, texts, dpi):
    """Each text lies inside its control, drawn in a font of the scale: at least the designed 12 pixels, scaled."""
    rows = {row[4]: row for row in measured(window_class)}
    assert set(texts) <= set(rows), rows
    for text in texts:
        width, height, text_width, text_height, _ = rows[text]
        assert text_width <= width and text_height <= height, rows[text]
        assert text_height >= scaled(12, dpi), rows[text]


def window_box(window_class):
    rc, out = probe('window', window_class)
    assert rc == 0, window_class
    return tuple(int(v) for v in out.split()[:4])


def children(window_class):
    """Visible children: {text or class: (x, y, width, height)}."""
    rc, out = probe('children', window_class)
    found = {}
    for line in out.replace('\r', '').split('\n'):
        if line.strip():
            cls, x, y, w, h, visible, *text = line.split(' ')
            if visible == '1':
                found[' '.join(text) or cls] = (int(x), int(y), int(w), int(h))
    return found


def test_main_window_opens_scaled_with_every_text_fitting_and_stores_96_dpi_units(dpi, app):
    s = lambda v: scaled(v, dpi)  # noqa: E731
    write_catalogue(app, CATEGORIES, '工具和程序', '[窗口数据]\nx=100\ny=100\nw=380\nh=268\n')
    with_program_icon(app)
    app.start()
    w = app.window()
    assert (w.x, w.y, w.width, w.height) == (s(100), s(100), s(380), s(268))

    shown = [c for c in app.children() if c.visible]
    by_text = {c.text: c for c in shown if c.text}
    _, _, client_width, client_height = app.client_origin()
    assert box(by_text['-']) == (client_width - s(30), 0, s(30), s(30))
    assert box(by_text['ｘ']) == (client_width - s(30), s(30), s(30), s(30))
    # The category buttons: the 20-pixel step and height.
    assert [(c.x, c.y, c.height) for c in (by_text['短'], by_text['工具和程序'])] == [(0, 0, s(20)), (0, s(20), s(20))]
    # The tiles: 30-pixel icons with captions as high beside them.
    icons = sorted((c for c in shown if c.cls == 'TessarinPicture'), key=lambda c: c.y)
    bar = by_text['短'].width
    assert [box(c) for c in icons] == [(bar, s(30) * row, s(30), s(30)) for row in range(3)]
    captions = [by_text[t] for t in ('记事本', '一个很长...', '画图')]
    assert [(c.x, c.y, c.height) for c in captions] == [(bar + s(30), s(30) * row, s(30)) for row in range(3)]
    label = by_text['类别：工具和程序']
    assert (label.x + label.width, label.y + label.height, label.height) == (client_width, client_height, s(16))
    assert_texts_fit(MAIN_CLASS, ['-', 'ｘ', '短', '工具和程序', '记事本', '一个很长...', '画图', '类别：工具和程序'], dpi)
    screenshot(f'display-scale-{dpi}-main-window')

    # Closed with "ｘ" and Yes: the place and size stored as they are at 100 %.
    app.click_control(app.control('ｘ'))
    assert app.dialog_texts('信息：') is not None
    assert probe('press', '信息：', '#6')[0] == 0
    assert wait_until(lambda: not app.running(), timeout=15)
    settings = app.read_settings()
    for line in ('x=100', 'y=100', 'w=380', 'h=268'):
        assert line + '\r\n' in settings


def test_a_tucked_window_leaves_its_strip_in_device_pixels(dpi, app):
    app.write_settings('[窗口数据]\nx=-5\ny=100\n')
    with unmanaged_windows():
        xdotool('mousemove', '--sync', *FAR_AWAY)
        app.start()
        # 2 designed pixels: 3 at 150 %, 4 at 200 %.
        assert wait_until(lambda: app.window().x == scaled(2, dpi) - scaled(380, dpi), timeout=5), app.window()
        screenshot(f'display-scale-{dpi}-tucked')


def test_tray_menu_picker_editors_toast_and_input_box_scale(dpi, app):
    s = lambda v: scaled(v, dpi)  # noqa: E731
    write_catalogue(app, CATEGORIES, '工具和程序')
    with_program_icon(app)
    app.start()

    # The tray menu: the system draws it in its menu font of the scale. Its entries, 17 pixels apart
    # at 100 %, grow by at least half as much as the scale (fixed margins do not grow).
    assert open_tray_menu() is not None
    rc, out = probe('menupoints')
    rows = [int(line.split('\t')[1].split()[1]) for line in out.replace('\r', '').split('\n') if '\t' in line]
    assert 2 * (rows[1] - rows[0] - 17) >= s(17) - 17, rows
    screenshot(f'display-scale-{dpi}-tray-menu')
    xdotool('key', 'Escape')

    # The input box of "设置_图标大小": a dialog laid out in units of its font, which the system
    # scales, so it grows with the scale.
    assert open_tray_menu() is not None
    rc, out = probe('window', '#32768')
    menu_x = int(out.split()[0])
    assert choose_menu_entry('窗口界面设置')
    assert wait_until(lambda: int(probe('window', '#32768')[1].split()[0]) != menu_x, timeout=5)
    assert choose_menu_entry('设置_图标大小')
    assert app.dialog_texts('图标大小') is not None
    rc, out = probe('titled', '图标大小')
    client = [int(v) for v in out.split()]
    assert client[2] >= s(360) - 12 and client[3] >= s(100) - 8, client
    screenshot(f'display-scale-{dpi}-input-box')
    assert probe('press', '图标大小', '取消')[0] == 0
    assert wait_until(lambda: app.dialog_texts('图标大小', 300) is None, timeout=5)

    # The hotkey dialog: its client area and buttons as designed, scaled.
    assert open_tray_menu() is not None
    assert choose_menu_entry('设置热键')
    assert probe('wait', 'TessarinHotkeyDialog', 5000)[0] == 0
    assert [int(v) for v in probe('titled', '设置热键')[1].split()[2:]] == [s(340), s(148)]
    assert children('TessarinHotkeyDialog')['确定'] == (s(166), s(106), s(76), s(28))
    assert_texts_fit('TessarinHotkeyDialog', ['新热键：', 'Win', '确定', '取消'], dpi)
    screenshot(f'display-scale-{dpi}-hotkey-dialog')
    assert probe('press', '设置热键', '取消')[0] == 0
    assert probe('gone', 'TessarinHotkeyDialog', 5000)[0] == 0

    # The icon picker on a tile's icon file.
    app.click_control(next(c for c in app.children() if c.visible and c.text == '记事本'), button=3)
    assert choose_menu_entry('项目更改图标_从图标')
    assert probe('wait', 'TessarinIconPicker', 5000)[0] == 0
    assert window_box('TessarinIconPicker')[2:] == (s(380), s(250))
    assert children('TessarinIconPicker')['选择图标'] == (s(248), s(144), s(96), s(40))
    assert_texts_fit('TessarinIconPicker', ['选择图标'], dpi)
    # The 256-pixel image chosen with the keyboard, drawn into the 128-pixel box.
    x, y = (int(v) for v in probe('titled', '选择图标')[1].split()[:2])
    xdotool('mousemove', '--sync', x + s(168 + 88), y + s(56 + 10))
    xdotool('click', 1)
    xdotool('key', *['Down'] * 8, 'Return')
    assert wait_until(lambda: probe('combo', '选择图标')[1].split()[:1] == ['7'], timeout=5)
    screenshot(f'display-scale-{dpi}-picker')
    assert probe('close', '选择图标')[0] == 0
    assert probe('gone', 'TessarinIconPicker', 5000)[0] == 0
    assert wait_until(lambda: app.window().visible, timeout=5)

    # Both order editors: as wide as designed (the screen of the tests is lower than a scaled one).
    for control, entry, title in ((next(c for c in app.children() if c.visible and c.text == '画图'), '项目排序', '项目位置编辑器'),
                                  (app.control('短'), '类别排序', '类别位置编辑器')):
        app.click_control(control, button=3)
        assert choose_menu_entry(entry)
        assert probe('wait', 'TessarinOrderEditor', 5000)[0] == 0
        assert window_box('TessarinOrderEditor')[2] == s(539)
        rc, out = probe('client', 'TessarinOrderEditor')
        editor_client_width = int(out.split()[2])
        assert children('TessarinOrderEditor')['上移'] == (editor_client_width - s(120), s(32), s(120), s(32))
        assert_texts_fit('TessarinOrderEditor', ['上移', '下移'], dpi)
        screenshot(f'display-scale-{dpi}-{entry}')
        assert probe('close', title)[0] == 0
        assert probe('gone', 'TessarinOrderEditor', 5000)[0] == 0
        assert wait_until(lambda: app.window().visible, timeout=5)

    # The toast, with the credits: its window and text at the scale, caught while one shows.
    assert open_tray_menu() is not None
    assert choose_menu_entry('关于程序')
    assert wait_until(lambda: probe('window', 'Tessarin_Toast')[1].split()[4:5] == ['1'], timeout=5, step=0.02)
    rows = measured('Tessarin_Toast')
    screenshot(f'display-scale-{dpi}-toast')
    assert window_box('Tessarin_Toast')[2:] == (s(400), s(200))
    assert rows and all(w == s(400) and h == s(200) and text_h >= s(67) for w, h, _, text_h, _ in rows), rows
