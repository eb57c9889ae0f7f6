"""Starting, the single copy per folder, the stored geometry and title, and closing."""
import os
import subprocess
import time

from tessarin import Tessarin, probe, screenshot, wait_until


def test_first_start_shows_the_designed_window(app):
    app.start(placed=True)
    w = app.window()
    assert (w.x, w.y, w.width, w.height) == (50, 50, 380, 268)
    assert w.caption == 'Tessarin'
    texts = {c.text: c for c in app.children() if c.visible}
    # The hide and close buttons are stacked in the top-right corner of the client area.
    _, _, client_width, _ = app.client_origin()
    assert (texts['-'].x + texts['-'].width, texts['-'].y) == (client_width, 0)
    assert (texts['ｘ'].x + texts['ｘ'].width, texts['ｘ'].y) == (client_width, 30)
    screenshot('start-up-first-start')


def test_a_second_copy_in_the_same_folder_ends_at_once(app, tmp_path):
    app.start()
    started = time.monotonic()
    second = subprocess.run(['wine', app.exe], cwd=app.run_dir, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    assert second.returncode == 0
    assert time.monotonic() - started < 15
    assert app.running()

    # A copy in another folder runs beside it.
    other = Tessarin(tmp_path / 'other')
    other.start(wait=False)
    try:
        time.sleep(3)
        assert other.running()
    finally:
        other.stop()


def test_stored_geometry_and_title_are_applied(app):
    app.write_settings('[窗口数据]\nx=120\ny=90\nw=500\nh=300\n[设置]\n窗口标题=我的启动器\n')
    app.start(placed=True)
    w = app.window()
    assert (w.x, w.y, w.width, w.height, w.caption) == (120, 90, 500, 300, '我的启动器')


def test_only_a_stored_width_changes_only_the_width(app):
    app.write_settings('[窗口数据]\nw=444\n')
    app.start(placed=True)
    w = app.window()
    assert (w.x, w.y, w.width, w.height, w.caption) == (50, 50, 444, 268, 'Tessarin')


def test_close_button_no_keeps_running_and_yes_saves_the_geometry(app):
    app.write_settings('[类别数据]\n类别=\n')
    app.start(placed=True)
    app.click_control(app.control('ｘ'))
    assert app.dialog_texts('信息：') is not None
    assert '是否关闭程序？' in app.dialog_texts('信息：')
    assert probe('press', '信息：', '#7')[0] == 0          # No
    time.sleep(1)
    assert app.running()
    assert 'x=' not in app.read_settings()

    app.click_control(app.control('ｘ'))
    assert app.dialog_texts('信息：') is not None
    assert probe('press', '信息：', '#6')[0] == 0          # Yes
    assert wait_until(lambda: not app.running(), timeout=15)
    assert app.proc.returncode == 0
    settings = app.read_settings()
    for line in ('x=50', 'y=50', 'w=380', 'h=268'):
        assert line in settings


def unique_colours(path, box):
    """How many colours the screenshot holds inside box (x, y, width, height) of the screen."""
    x, y, w, h = box
    out = subprocess.run(['convert', path, '-crop', f'{w}x{h}+{x}+{y}', '+repage', '-format', '%k', 'info:'],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30, check=True).stdout
    return int(out.decode().strip())


def test_icons_made_while_loading_show_at_once(app):
    """A catalogue copied without its icon files: the start remakes them, and the tiles show them
    in the same start, not only at the next."""
    os.makedirs(app.data_dir, exist_ok=True)
    records = ''.join(f'{name}@#@#{target}@#@#null@#@#{"%032x" % n}.ico$%$%'
                      for n, (name, target) in enumerate([('记事本', 'C:\\windows\\notepad.exe'),
                                                          ('系统', 'C:\\windows\\system32')], 1))
    with open(os.path.join(app.data_dir, '工具.tr2'), 'wb') as f:
        f.write(records.encode('gbk'))
    app.write_settings('[类别数据]\n类别=工具#@#@#\n打开=工具\n')
    app.start(placed=True)
    assert wait_until(lambda: any(c.text == '记事本' and c.visible for c in app.children()))
    icons = [c for c in app.children() if c.visible and c.cls == 'TessarinPicture']
    assert len(icons) == 2
    ox, oy, _, _ = app.client_origin()
    shot = screenshot('start-up-icons-made-while-loading')
    # An empty picture is the window's grey alone; a picture has more colours than that.
    for icon in icons:
        assert unique_colours(shot, (ox + icon.x, oy + icon.y, icon.width, icon.height)) > 1, icon
