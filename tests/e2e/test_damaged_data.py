"""Starting on damaged or hand-edited data: values that once ended the program at every start."""
import os

import pytest

from tessarin import choose_menu_entry, screenshot, wait_until, write_catalogue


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
