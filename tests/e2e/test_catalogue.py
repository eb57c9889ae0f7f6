"""The catalogue on screen: category buttons and tiles where the geometry puts them, and a click
that switches the category and remembers it."""
from tessarin import screenshot, wait_until, write_catalogue


def test_buttons_and_tiles_follow_the_geometry_and_a_click_switches(app):
    twelve = [(f'程序{i}' if i % 3 else f'LongProgramName{i}', f'C:\\windows\\notepad.exe') for i in range(1, 13)]
    write_catalogue(app, {'工具': twelve, '游戏': [('扫雷', 'C:\\windows\\winmine.exe')], '文档': []}, '工具')
    app.start(placed=True)
    controls = [c for c in app.children() if c.visible]
    buttons = [c for c in controls if c.text in ('工具', '游戏', '文档')]
    assert [b.text for b in buttons] == ['工具', '游戏', '文档']
    assert [b.y for b in buttons] == [0, 20, 40]
    assert len({b.width for b in buttons}) == 1
    bar = buttons[0].width

    _, _, _, client_height = app.client_origin()
    rows = client_height // 30
    captions = [c for c in controls if c.cls == 'TessarinLabel' and c.text.startswith(('程序', 'LongProg'))]
    icons = [c for c in controls if c.cls != 'TessarinLabel']
    assert len(captions) == 12 and len(icons) == 12
    # Captions fill columns from the top; the first column starts right of the bar and one tile in.
    assert captions[0].x == bar + 30
    assert [c.y for c in captions[:rows]] == [30 * r for r in range(rows)]
    assert captions[rows].y == 0 and captions[rows].x == captions[0].x + captions[0].width
    # Long names are shortened on whole characters.
    assert 'LongProgr...' in [c.text for c in captions]
    # Each caption has its icon square one tile to its left.
    assert sorted((i.x, i.y, i.width, i.height) for i in icons) == sorted((c.x - 30, c.y, 30, 30) for c in captions)
    label = next(c for c in controls if c.text.startswith('类别：'))
    assert label.text == '类别：工具'
    screenshot('catalogue-tiles')

    app.click_control(buttons[1])
    assert wait_until(lambda: any(c.text == '扫雷' and c.visible for c in app.children()))
    # Remembered a moment later, by one write however many clicks came first.
    assert wait_until(lambda: '打开=游戏' in app.read_settings())
    assert not any(c.text.startswith('程序') for c in app.children())
    screenshot('catalogue-switched')
