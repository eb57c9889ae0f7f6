"""The icon commands through the real item menu: the picker "选择图标" opened on a tile's icon file
and on its program, an image chosen with the mouse and the keyboard, the file checked on disk."""
import os
import struct

from tessarin import ROOT, choose_menu_entry, menu_entries, probe, screenshot, wait_until, write_catalogue, xdotool

APP_ICON = os.path.join(ROOT, 'app', 'tessarin.ico')


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def single_image(ico, position):
    """Image `position` (from 1) of an icon file as a file of its own, behind a 22-byte header."""
    width, height, _, _, _, _, size, offset = struct.unpack_from('<BBBBHHII', ico, 6 + 16 * (position - 1))
    return struct.pack('<HHHBBBBHHII', 0, 1, 1, width, height, 0, 0, 1, 32, size, 22) + ico[offset:offset + size]


def tile(app, caption):
    return next(c for c in app.children() if c.visible and c.cls == 'TessarinLabel' and c.text == caption)


def click(x, y):
    xdotool('mousemove', '--sync', x, y)
    xdotool('click', 1)


def choose_with_keys(origin, downs):
    """Drops the combo box down with a click and moves `downs` entries down the list."""
    click(origin[0] + 168 + 88, origin[1] + 56 + 10)
    for _ in range(downs):
        xdotool('key', 'Down')
    xdotool('key', 'Return')


def combo():
    """The picker's combo box: (selected position or -1, [entries])."""
    rc, out = probe('combo', '选择图标')
    if rc != 0:
        return None, []
    lines = out.replace('\r', '').split('\n')
    return int(lines[0]), [line for line in lines[1:] if line]


def chosen_label():
    selected, entries = combo()
    return entries[selected] if selected is not None and 0 <= selected < len(entries) else None


def keep_choice(origin):
    click(origin[0] + 248 + 48, origin[1] + 144 + 20)


def open_picker_and_choose(app, caption, entry, labels, position):
    """Right-clicks the tile, chooses the menu entry and, in the picker that opens, checks what it
    lists and chooses the entry at `position` (from 1) with the keyboard. Gives the picker's client origin."""
    target = tile(app, caption)
    app.click_control(target, button=3)
    chosen = choose_menu_entry(entry)
    if not chosen:
        screenshot('icon-commands-no-menu')
    assert chosen, (app.window(), app.client_origin(), target, menu_entries(500))
    found = wait_until(lambda: probe('titled', '选择图标')[1].split() or None)
    assert found, 'the picker did not open'
    origin = int(found[0]), int(found[1])
    assert not app.window().visible
    assert combo() == (-1, labels)
    choose_with_keys(origin, position)
    assert wait_until(lambda: chosen_label() == labels[position - 1])
    return origin


def test_from_icon_writes_the_image_chosen_in_the_picker(app):
    write_catalogue(app, {'工具': [('多图', 'C:\\windows\\notepad.exe')]}, '工具')
    icon = os.path.join(app.data_dir, '%032x.ico' % 1)
    with open(icon, 'wb') as f:
        f.write(read(APP_ICON))
    app.start()
    origin = open_picker_and_choose(app, '多图', '项目更改图标_从图标',
                                    ['1_16*16', '2_20*20', '3_24*24', '4_32*32', '5_40*40', '6_48*48',
                                     '7_64*64', '8_256*256_png4385'], 3)
    screenshot('icon-picker-from-icon')
    assert read(icon) == read(APP_ICON)  # nothing is written before the button
    keep_choice(origin)
    assert wait_until(lambda: read(icon) == single_image(read(APP_ICON), 3))
    assert wait_until(lambda: app.window().visible)
    assert probe('gone', 'TessarinIconPicker', 3000)[0] == 0


def test_from_program_leaves_no_extra_file_and_the_close_box_keeps_the_picture(app):
    write_catalogue(app, {'工具': [('自己', '##APP##Tessarin.exe')]}, '工具')
    icon = os.path.join(app.data_dir, '%032x.ico' % 1)
    old = read(icon)
    app.start()
    before = sorted(os.listdir(app.data_dir))

    open_picker_and_choose(app, '自己', '项目更改图标_从程序', ['1_64*64'], 1)
    xdotool('key', 'alt+F4')  # the close box's way: nothing is written
    assert probe('gone', 'TessarinIconPicker', 5000)[0] == 0
    assert wait_until(lambda: app.window().visible)
    assert read(icon) == old
    assert sorted(os.listdir(app.data_dir)) == before

    origin = open_picker_and_choose(app, '自己', '项目更改图标_从程序', ['1_64*64'], 1)
    keep_choice(origin)
    # Our executable's icon group reduced to its largest image, the 64-pixel bitmap.
    assert wait_until(lambda: read(icon) == single_image(read(APP_ICON), 7))
    assert wait_until(lambda: app.window().visible)
    assert sorted(os.listdir(app.data_dir)) == before
