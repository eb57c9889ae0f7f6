"""The four popup menus, the right-click rules, launching by double-click, and the item and
category commands reached through the menus."""
import os
import shutil

from tessarin import (BUILD, choose_menu_entry, menu_entries, probe, recorded_launch, screenshot, wait_until,
                      write_catalogue, xdotool)

ITEM_MENU = ['打开文件', '打开文件目录', '生成快捷方式', '-', '项目名称修改', '项目更改图标_从程序', '项目更改图标_从图标',
             '项目更换图标_从文件', '项目查看', '项目打开图标目录', '项目排序', '-', '项目删除']
CATEGORY_MENU = ['类别新建', '类别更名', '类别排序', '类别生成快捷方式', '-', '项目添加文件', '项目添加目录', '-', '类别删除']
BACKGROUND_MENU = ['项目添加文件', '项目添加目录']


def tiles(app):
    """The visible tile captions (the selection frame's labels have no text)."""
    return [c for c in app.children() if c.visible and c.cls == 'TessarinLabel' and c.x > 40 and c.y < 200 and c.text
            and not c.text.startswith('类别') and c.text not in ('-', 'ｘ', '工具', '游戏')]


def button(app, text):
    return next(c for c in app.children() if c.visible and c.text == text)


def screen_point(app, control):
    ox, oy, _, _ = app.client_origin()
    return ox + control.x + control.width // 2, oy + control.y + control.height // 2


def close_menu():
    xdotool('key', 'Escape')
    probe('gone', '#32768', 3000)


def test_menus_open_with_their_entries_and_right_clicks_need_one_target(app):
    write_catalogue(app, {'工具': [('甲', 'C:\\windows\\notepad.exe'), ('乙', 'C:\\windows\\regedit.exe')], '游戏': []}, '工具')
    app.start()
    first, second = tiles(app)[:2]
    app.click_control(first, button=3)
    assert menu_entries() == ITEM_MENU
    screenshot('menu-item')
    close_menu()

    app.click_control(button(app, '游戏'), button=3)
    assert menu_entries() == CATEGORY_MENU
    screenshot('menu-category')
    close_menu()

    ox, oy, w, h = app.client_origin()
    xdotool('mousemove', '--sync', ox + w - 60, oy + 100)
    xdotool('click', 3)
    assert menu_entries() == BACKGROUND_MENU
    screenshot('menu-background')
    close_menu()

    # Right press on one tile and release on another opens nothing.
    xdotool('mousemove', '--sync', *screen_point(app, first))
    xdotool('mousedown', 3)
    xdotool('mousemove', '--sync', *screen_point(app, second))
    xdotool('mouseup', 3)
    assert menu_entries(timeout=1500) is None


def test_view_shows_the_four_fields_of_the_right_clicked_tile(app):
    write_catalogue(app, {'工具': [('甲', 'C:\\windows\\notepad.exe'), ('乙', '##APP##tool.exe', '-v 2')]}, '工具')
    app.start()
    app.click_control(tiles(app)[1], button=3)
    assert choose_menu_entry('项目查看')
    texts = app.dialog_texts('信息：')
    assert texts is not None
    assert ('项目内容：\n名称：乙\n地址：##APP##tool.exe\n参数：-v 2\n图标：%032x.ico' % 2).replace('\n', '\r\n') in texts
    assert probe('press', '信息：', '#1')[0] == 0
    assert probe('gone', '#32770', 3000)[0] == 0  # the box closed


def test_renaming_a_category_that_is_not_open_renames_that_one(app):
    write_catalogue(app, {'工具': [('甲', 'C:\\windows\\notepad.exe')], '游戏': []}, '工具')
    app.start()
    app.click_control(button(app, '游戏'), button=3)
    assert choose_menu_entry('类别更名')
    assert probe('type', '修改类别名称', '娱乐')[0] == 0
    assert probe('press', '修改类别名称', '#1')[0] == 0
    assert wait_until(lambda: os.path.exists(os.path.join(app.data_dir, '娱乐.tr2')))
    assert not os.path.exists(os.path.join(app.data_dir, '游戏.tr2'))
    assert os.path.exists(os.path.join(app.data_dir, '工具.tr2'))
    assert wait_until(lambda: app.window().visible)
    assert [c.text for c in app.children() if c.visible and c.text and c.y in (0, 20) and c.x == 0] == ['工具', '娱乐']
    assert button(app, '类别：工具')


def test_double_click_starts_the_target_with_its_arguments_and_hides(app):
    tools = os.path.join(app.run_dir, '工具箱')
    os.makedirs(tools)
    shutil.copy(os.path.join(BUILD, 'tests', 'recorder.exe'), tools)
    write_catalogue(app, {'工具': [('记录', '##APP##工具箱\\recorder.exe', '--from 启动器'),
                                  ('失效', 'C:\\nowhere\\gone.exe')]}, '工具')
    app.start()
    gone = tiles(app)[1]
    app.click_control(gone, double=True)
    assert wait_until(lambda: probe('window', 'Tessarin_Toast')[1].split()[4:5] == ['1'], timeout=3)
    assert probe('children', 'Tessarin_Toast')[1].rstrip().endswith('文件失效')
    assert app.window().visible

    app.click_control(tiles(app)[0], double=True)
    assert recorded_launch(os.path.join(tools, 'recorded.txt')) == ('--from 启动器', '工具箱')
    assert wait_until(lambda: not app.window().visible, timeout=5)


def test_double_click_on_a_folder_opens_it_and_hides(app):
    folder = os.path.join(app.run_dir, '文档')
    os.makedirs(folder)
    write_catalogue(app, {'工具': [('文档', '##APP##文档')]}, '工具')
    app.start()
    app.click_control(tiles(app)[0], double=True)
    try:
        assert wait_until(lambda: not app.window().visible, timeout=5)
        # The file manager shows the folder.
        assert probe('dialog', '文档', 10000)[0] == 0
    finally:
        probe('close', '文档')
        wait_until(lambda: probe('dialog', '文档', 0)[0] != 0, timeout=5)
