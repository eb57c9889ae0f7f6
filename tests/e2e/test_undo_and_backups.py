"""Nothing is lost by a slip: an item deleted from its menu comes back with Ctrl+Z (and goes again
with Ctrl+Y), its icon file with it, and stays after a restart; the deleted icon file waits in the
Recycle Bin meanwhile (under Wine the desktop's trash folder); a snapshot of the data folder is
made once a day, ten are kept; and the tray's "恢复备份" gives back a snapshot's categories.

"Today" is the test machine's date: a test plants the snapshots of other days itself."""
import datetime
import os
import re
import subprocess

from tessarin import (choose_menu_entry, icon_bytes, open_tray_menu, probe, screenshot, wait_until,
                      write_catalogue, xdotool)

NOTEPAD = 'C:\\windows\\notepad.exe'


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def trash_files():
    """What Wine's Recycle Bin holds: the files of the desktop's trash folder."""
    home = os.environ.get('XDG_DATA_HOME') or os.path.expanduser('~/.local/share')
    folder = os.path.join(home, 'Trash', 'files')
    return set(os.listdir(folder)) if os.path.isdir(folder) else set()


def tile(app, caption):
    return next((c for c in app.children() if c.visible and c.cls == 'TessarinLabel' and c.text == caption), None)


def toast_text():
    """The toast's last text: it stays in its label after the toast has faded."""
    rc, out = probe('children', 'Tessarin_Toast')
    return out.split(' ', 6)[6].strip() if rc == 0 and out.strip() else ''


def pixel(x, y):
    """The colour on the screen at a point, as (red, green, blue)."""
    out = subprocess.run(['import', '-window', 'root', '-crop', f'1x1+{x}+{y}', '-depth', '8', 'txt:-'],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout.decode()
    found = re.search(r'\((\d+),(\d+),(\d+)', out.splitlines()[-1])
    return tuple(int(v) for v in found.groups()) if found else None


def press(app, keys):
    app.activate()
    xdotool('key', keys)


def snapshots(app):
    folder = os.path.join(app.data_dir, 'backup')
    return sorted(n for n in os.listdir(folder) if n[:1].isdigit()) if os.path.isdir(folder) else []


def test_a_deleted_item_comes_back_with_ctrl_z_and_stays_after_a_restart(app):
    write_catalogue(app, {'工具': [('记事本', NOTEPAD), ('写字板', 'C:\\windows\\write.exe')]}, '工具')
    category = os.path.join(app.data_dir, '工具.tr2')
    icon_name = '%032x.ico' % 1
    icon = os.path.join(app.data_dir, icon_name)
    original, picture = read(category), read(icon)
    in_trash = trash_files()
    app.start()

    app.click_control(tile(app, '记事本'), button=3)
    assert choose_menu_entry('项目删除')
    assert wait_until(lambda: '记事本'.encode('gbk') not in read(category))
    assert not os.path.exists(icon)
    assert any(n.startswith(icon_name) for n in trash_files() - in_trash)

    press(app, 'ctrl+z')
    assert wait_until(lambda: toast_text() == '已撤销：删除「记事本」')
    assert wait_until(lambda: tile(app, '记事本') is not None)
    assert wait_until(lambda: read(category) == original)
    assert read(icon) == picture
    screenshot('undo-item-back')

    # Made again, and taken back once more.
    press(app, 'ctrl+y')
    assert wait_until(lambda: toast_text() == '已恢复：删除「记事本」')
    assert wait_until(lambda: '记事本'.encode('gbk') not in read(category) and not os.path.exists(icon))
    press(app, 'ctrl+z')
    assert wait_until(lambda: read(category) == original)
    press(app, 'ctrl+z')
    assert wait_until(lambda: toast_text() == '没有可撤销的操作')

    # Esc and typing are still the search's.
    press(app, 'j')
    assert wait_until(lambda: any(c.text == '搜索：j' for c in app.children() if c.visible))
    press(app, 'Escape')
    assert wait_until(lambda: any(c.text == '类别：工具' for c in app.children() if c.visible))

    app.stop()
    app.start()
    caption = tile(app, '记事本')
    assert caption is not None
    assert read(icon) == picture
    # Its picture, the icon file's one colour, shows one tile to the left of its caption.
    ox, oy, _, _ = app.client_origin()
    assert wait_until(lambda: pixel(ox + caption.x - 15, oy + caption.y + 15) == (60, 180, 80))
    screenshot('undo-after-restart')


def test_a_snapshot_is_made_once_a_day_and_ten_are_kept(app):
    write_catalogue(app, {'工具': [('记事本', NOTEPAD)]}, '工具')
    category = os.path.join(app.data_dir, '工具.tr2')
    original = read(category)
    today = datetime.date.today()
    yesterday = (today - datetime.timedelta(days=1)).isoformat()
    # Yesterday's snapshot, and eleven older ones: with today's, two too many.
    write(os.path.join(app.data_dir, 'backup', yesterday, '工具.tr2'), b'yesterday')
    for day in range(1, 12):
        os.makedirs(os.path.join(app.data_dir, 'backup', f'2020-01-{day:02}'))
    app.start()
    todays = os.path.join(app.data_dir, 'backup', today.isoformat())
    # The icon files are kept by a worker that starts a few seconds after the window shows.
    assert wait_until(lambda: os.path.exists(os.path.join(todays, 'icons.txt')), timeout=30)
    assert read(os.path.join(todays, '工具.tr2')) == original
    assert read(os.path.join(todays, 'data.s')).startswith('[类别数据]'.encode('gbk'))
    kept = snapshots(app)
    assert len(kept) == 10 and kept[-1] == today.isoformat() and yesterday in kept
    assert '2020-01-03' not in kept and '2020-01-04' in kept
    # The icon file kept once, by its bytes.
    assert len(os.listdir(os.path.join(app.data_dir, 'backup', 'icons'))) == 1

    # Changed, and started again the same day: the morning's snapshot stays as it was.
    app.stop()
    write(category, '扫雷@#@#C:\\windows\\winmine.exe@#@#null@#@#null$%$%'.encode('gbk'))
    app.start()
    assert wait_until(lambda: tile(app, '扫雷') is not None)
    assert read(os.path.join(todays, '工具.tr2')) == original
    assert snapshots(app) == kept


def test_restore_from_the_tray_gives_back_the_snapshots_categories(app):
    # A snapshot of another day: two categories, a custom icon kept in backup\icons\.
    snapshot = os.path.join(app.data_dir, 'backup', '2020-05-01')
    icon_name = '%032x.ico' % 7
    write(os.path.join(snapshot, '旧工具.tr2'), f'记事本@#@#{NOTEPAD}@#@#null@#@#{icon_name}$%$%'.encode('gbk'))
    write(os.path.join(snapshot, '旧游戏.tr2'), b'')
    write(os.path.join(snapshot, 'data.s'), '[类别数据]\r\n类别=旧游戏#@#@#旧工具#@#@#\r\n打开=旧工具\r\n'.encode('gbk'))
    write(os.path.join(snapshot, 'icons.txt'), f'{icon_name}|{"ab" * 16}.ico\r\n'.encode())
    custom = icon_bytes((230, 180, 40))
    write(os.path.join(app.data_dir, 'backup', 'icons', 'ab' * 16 + '.ico'), custom)
    write_catalogue(app, {'新类别': [('写字板', 'C:\\windows\\write.exe')]}, '新类别')
    app.start()
    today = datetime.date.today().isoformat()

    entries = open_tray_menu()
    at = entries.index('恢复备份 [submenu]')
    assert entries[at + 1:at + 3] == ['\t' + today, '\t2020-05-01']
    assert choose_menu_entry('恢复备份')
    # The submenu, open now, is the menu the probe reads.
    assert wait_until(lambda: choose_menu_entry('2020-05-01'))
    texts = app.dialog_texts('询问')
    assert texts and any('2020-05-01' in t for t in texts), texts
    screenshot('restore-asks')
    assert probe('press', '询问', '#6')[0] == 0  # Yes

    buttons = ['旧游戏', '旧工具']
    assert wait_until(lambda: [c.text for c in app.children() if c.visible and c.text in buttons + ['新类别']] == buttons)
    assert wait_until(lambda: tile(app, '记事本') is not None)
    assert wait_until(lambda: toast_text() == '已恢复备份：2020-05-01')
    assert read(os.path.join(app.data_dir, icon_name)) == custom
    caption = tile(app, '记事本')
    ox, oy, _, _ = app.client_origin()
    assert wait_until(lambda: pixel(ox + caption.x - 15, oy + caption.y + 15) == (230, 180, 40))
    assert not os.path.exists(os.path.join(app.data_dir, '新类别.tr2'))
    screenshot('restore-done')
    # The present was kept first: a snapshot of today with the time, holding the category that went.
    timed = [n for n in snapshots(app) if n.startswith(today + '_')]
    assert len(timed) == 1
    assert os.path.exists(os.path.join(app.data_dir, 'backup', timed[0], '新类别.tr2'))


def test_a_setting_from_the_tray_is_undone_and_made_again_at_once(app):
    write_catalogue(app, {'工具': [('记事本', NOTEPAD)]}, '工具')
    app.start()
    open_tray_menu()
    assert choose_menu_entry('窗口界面设置')
    assert wait_until(lambda: choose_menu_entry('设置_图标大小'))
    assert probe('type', '图标大小', '48')[0] == 0
    assert probe('press', '图标大小', '确定')[0] == 0
    assert wait_until(lambda: '图标大小=48' in app.read_settings())

    press(app, 'ctrl+z')
    assert wait_until(lambda: toast_text() == '已撤销：设置图标大小「48」')
    assert wait_until(lambda: '图标大小=48' not in app.read_settings())
    assert tile(app, '记事本').height == 30
    # Made again, the new size shows at once, not at the next layout.
    press(app, 'ctrl+y')
    assert wait_until(lambda: toast_text() == '已恢复：设置图标大小「48」')
    assert wait_until(lambda: tile(app, '记事本').height == 48)
    assert '图标大小=48' in app.read_settings()
