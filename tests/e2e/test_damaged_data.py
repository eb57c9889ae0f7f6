"""Starting on damaged or hand-edited data: values that once ended the program at every start."""
import os
import shutil
import subprocess

import pytest

from tessarin import choose_menu_entry, icon_bytes, screenshot, wait_until, write_catalogue


def pixel(path, x, y):
    """The colour (red, green, blue) of one pixel of a screenshot."""
    out = subprocess.run(['convert', path, '-crop', f'1x1+{x}+{y}', '+repage', '-depth', '8', 'txt:-'],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30, check=True).stdout.decode()
    rgb = out.splitlines()[1].split('(')[1].split(')')[0].split(',')
    return tuple(int(float(v)) for v in rgb[:3])


def test_a_huge_icon_size_and_a_20_mb_name_still_start(app):
    write_catalogue(app, {'工具': []}, '工具', '[设置]\n图标大小=99999\n')
    # The only item's name is 20 MB long.
    with open(os.path.join(app.data_dir, '工具.tr2'), 'wb') as f:
        f.write(b'x' * (20 * 1024 * 1024) + rb'@#@#C:\windows\notepad.exe@#@#null@#@#null$%$%')
    app.start()
    assert app.running()
    captions = [c for c in app.children() if c.visible and c.text.startswith('x')]
    assert len(captions) == 1 and captions[0].text == 'x' * 9 + '...'
    # The tile is drawn at the largest size the program allows, not at 99999 pixels.
    assert captions[0].height == 256
    screenshot('damaged-data-huge-icon-size')


def test_a_place_off_every_screen_comes_back_onto_the_screen(app):
    app.write_settings('[窗口数据]\nx=-30000\ny=40000\nw=380\nh=268\n')
    app.start(placed=True)
    w = app.window()
    # The test display is 1280x800.
    assert 0 <= w.x and w.x + w.width <= 1280
    assert 0 <= w.y and w.y + w.height <= 800
    assert (w.width, w.height) == (380, 268)


@pytest.mark.parametrize('planted', ['a file', 'a link to a folder outside'])
def test_something_else_where_the_backup_folder_should_be_breaks_nothing(app, tmp_path, planted):
    write_catalogue(app, {'工具': [('记事本', 'C:\\windows\\notepad.exe')]}, '工具')
    backup = os.path.join(app.data_dir, 'backup')
    elsewhere = tmp_path / 'elsewhere'
    elsewhere.mkdir()
    if planted == 'a file':
        with open(backup, 'wb') as f:
            f.write(b'not a folder')
    else:
        os.symlink(elsewhere, backup)  # Wine shows it as a link (a reparse point)
    outside = sorted(os.listdir(app.run_dir))
    app.start()
    assert any(c.visible and c.text == '记事本' for c in app.children())
    app.click_control(app.control('记事本'), button=3)
    assert choose_menu_entry('项目删除')
    assert wait_until(lambda: '记事本'.encode('gbk') not in open(os.path.join(app.data_dir, '工具.tr2'), 'rb').read())
    assert app.running()
    # Neither a snapshot nor a deleted file went through it.
    if planted == 'a file':
        with open(backup, 'rb') as f:
            assert f.read() == b'not a folder'
    assert os.listdir(elsewhere) == []
    # Beside the data folder only the lock file and the test's own log are new.
    assert sorted(set(os.listdir(app.run_dir)) - {'open', 'wine.log'}) == sorted(set(outside) - {'wine.log'})


def test_a_category_of_100_000_items_with_icons_starts_and_shows_its_first_tiles(app):
    """Each item has a 48-pixel icon file of its own, 940 MB in all: the start reads only the
    pictures of the tiles that show, and every tile that shows has its own."""
    os.makedirs(app.data_dir, exist_ok=True)
    colours = [(220, 60, 60), (60, 180, 80), (60, 110, 220), (230, 180, 40)]
    pictures = [icon_bytes(c, 48) for c in colours]
    try:
        records = []
        for n in range(100000):
            icon = '%032x.ico' % (n + 1)
            with open(os.path.join(app.data_dir, icon), 'wb') as f:
                f.write(pictures[n % 4])
            records.append(f'项目{n}@#@#C:\\t{n}.exe@#@#null@#@#{icon}$%$%')
        with open(os.path.join(app.data_dir, '巨.tr2'), 'wb') as f:
            f.write(''.join(records).encode('gbk'))
        app.write_settings('[类别数据]\n类别=巨#@#@#\n打开=巨\n')
        app.start(placed=True)
        assert wait_until(lambda: not app.running() or any(c.text == '项目0' and c.visible for c in app.children()),
                          timeout=60)
        assert app.running()
        children = [c for c in app.children() if c.visible]
        captions = [c.text for c in children if c.text.startswith('项目')]
        icons = sorted((c for c in children if c.cls == 'TessarinPicture'), key=lambda i: (i.x, i.y))
        # The first tiles, in order, each with its own picture; the others have no controls.
        assert len(captions) > 10 and captions == ['项目%d' % n for n in range(len(captions))]
        assert len(icons) == len(captions)
        ox, oy, _, _ = app.client_origin()
        shot = screenshot('damaged-data-100000-items')
        for n, icon in enumerate(icons[:4]):
            assert pixel(shot, ox + icon.x + icon.width // 2, oy + icon.y + icon.height // 2) == colours[n % 4], icon
    finally:
        # Nearly a gigabyte: gone with the test rather than kept with its folder.
        app.stop()
        shutil.rmtree(app.data_dir, ignore_errors=True)
