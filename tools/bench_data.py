#!/usr/bin/env python3
"""Writes the run folders of the benchmarks that start the real program, under the folder given:
a data folder each, with categories "类别1", "类别2", ... of generated items, every item with an
icon file of its own, the window's place and size (away from every screen edge) and the first
category open. Made natively, since a Windows program under Wine creates a file in a folder of
100,000 files by reading the whole folder first. A folder already made is kept; its settings file
is written afresh, since a run of the program changes it.

    bench_data.py OUT    # OUT/typing, OUT/start-up, OUT/huge
"""
import os
import struct
import sys

WORDS = ['记事本', '浏览器', '音乐', '播放器', '工具', '助手', '编辑器', '管理器', '下载', '设置',
         '文件夹', '图片', '视频', '游戏', '微信', '网盘', '输入法', '翻译', '计算器', '词典',
         '地图', '邮件', '日历', '相机', '安全', '卫士', '压缩', '办公', '表格', '文档',
         '重庆', '长沙', '银行', '乐园', '行情', '股票', '天气', '新闻', '阅读', '笔记']
BRANDS = ['QQ', 'WPS', 'Chrome', 'Photoshop', 'Steam', 'Office', 'Visual Studio', 'Python', 'Foxmail', '7-Zip']

# name: (items of each category, icon side in pixels, window width, window height)
FOLDERS = {
    'typing': ([400] * 4, 32, 1200, 740),
    'start-up': ([1000] * 4, 256, 1200, 740),
    'huge': ([97000, 1000, 1000, 1000], 48, 1200, 740),
}
VERSION = '1'


def icon_file(colour, side):
    """A square 32-bit single-image icon of one colour, as the program reduces icons to."""
    pixels = struct.pack('<I', 0xFF000000 | colour) * (side * side)
    mask = bytes(((side + 31) // 32) * 4 * side)
    image = struct.pack('<IiiHHIIiiII', 40, side, side * 2, 1, 32, 0, len(pixels), 0, 0, 0, 0) + pixels + mask
    entry_side = 0 if side >= 256 else side
    return struct.pack('<HHHBBBBHHII', 0, 1, 1, entry_side, entry_side, 0, 0, 1, 32, len(image), 22) + image


def names():
    """Names like those of a real catalogue: Chinese words, brands, version numbers."""
    seed = 12345
    while True:
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        kind = (seed >> 16) % 4
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        first = (seed >> 16)
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        second = (seed >> 16)
        if kind == 0:
            yield BRANDS[first % 10] + WORDS[second % 40]
        elif kind == 1:
            yield BRANDS[first % 10] + ' ' + str(2000 + second % 30)
        else:
            yield WORDS[first % 40] + WORDS[second % 40]


def make(folder, counts, side, width, height):
    data = os.path.join(folder, 'data')
    os.makedirs(data, exist_ok=True)
    stamp = os.path.join(folder, 'made')
    categories = ['类别%d' % (c + 1) for c in range(len(counts))]
    if not os.path.exists(stamp) or open(stamp).read() != VERSION:
        made = names()
        number = 0
        for category, count in zip(categories, counts):
            records = []
            for i in range(count):
                number += 1
                icon = '%032x.ico' % number
                with open(os.path.join(data, icon), 'wb') as f:
                    f.write(icon_file((number * 2654435761) & 0xFFFFFF, side))
                records.append(f'{next(made)}{i}@#@#C:\\Program Files\\app{i}\\app{i}.exe@#@#null@#@#{icon}$%$%')
            with open(os.path.join(data, category + '.tr2'), 'wb') as f:
                f.write(''.join(records).encode('gbk'))
        with open(stamp, 'w') as f:
            f.write(VERSION)
    order = ''.join(c + '#@#@#' for c in categories)
    settings = (f'[窗口数据]\nx=40\ny=30\nw={width}\nh={height}\n'
                f'[类别数据]\n类别={order}\n打开={categories[0]}\n')
    with open(os.path.join(data, 'data.s'), 'wb') as f:
        f.write(settings.replace('\n', '\r\n').encode('gbk'))


def main():
    out = sys.argv[1]
    for name, (counts, side, width, height) in FOLDERS.items():
        make(os.path.join(out, name), counts, side, width, height)


if __name__ == '__main__':
    main()
