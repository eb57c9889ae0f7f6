"""Starting on damaged or hand-edited data: values that once ended the program at every start."""
import os

from tessarin import screenshot, write_catalogue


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
