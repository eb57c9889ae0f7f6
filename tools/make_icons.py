#!/usr/bin/env python3
"""Draws the program's artwork, a white wrench on a red disc, and writes it as icon files:
app/tessarin.ico for the executable, with a bitmap for every small-icon and icon size from 100 %
to 300 % display scale (16, 20, 24, 32, 40, 48, 64) and a 256-pixel PNG, and the 16-pixel
single-image icon that the notification area shows at 100 %, as C++ bytes in
shell/tray_icon_art.inc. Run it again only to change the artwork; its outputs are committed."""
import math, os, struct, zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) <= r

def sample(x, y):
    """Colour at a point of the unit square: (r, g, b, a)."""
    if math.hypot(x - 0.5, y - 0.5) > 0.47:
        return (0, 0, 0, 0)
    wrench = capsule(x, y, 0.27, 0.73, 0.56, 0.44, 0.075)
    if math.hypot(x - 0.64, y - 0.36) <= 0.17 and not capsule(x, y, 0.66, 0.34, 0.84, 0.16, 0.075):
        wrench = True
    if wrench:
        return (255, 255, 255, 255)
    shade = 1.0 - 0.35 * (y - 0.03)
    return (int(214 * shade), int(36 * shade), int(40 * shade), 255)

def render(size, grid=4):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(grid):
                for sx in range(grid):
                    r, g, b, a = sample((px + (sx + 0.5) / grid) / size, (py + (sy + 0.5) / grid) / size)
                    acc[0] += r * a; acc[1] += g * a; acc[2] += b * a; acc[3] += a
            n = grid * grid
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(c / acc[3]) for c in acc[:3]) + (int(round(alpha)),))
        pixels.append(row)
    return pixels

def bitmap_image(size):
    """A 32-bit icon image: BITMAPINFOHEADER, bottom-up BGRA rows, and the 1-bit mask."""
    px = render(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, size * size * 4, 0, 0, 0, 0)
    colour = b''.join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(px):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask

def png_image(size):
    px = render(size)
    raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in px)
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

def icon_file(images):
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, data in images)

def main():
    program = icon_file([(size, bitmap_image(size)) for size in (16, 20, 24, 32, 40, 48, 64)] + [(256, png_image(256))])
    with open(os.path.join(ROOT, 'app', 'tessarin.ico'), 'wb') as f:
        f.write(program)
    tray = icon_file([(16, bitmap_image(16))])
    assert len(tray) == 1150, len(tray)
    lines = ['// The notification-area icon: one 16x16 32-bit image. Made by tools/make_icons.py.']
    for i in range(0, len(tray), 16):
        lines.append(', '.join('0x%02x' % b for b in tray[i:i + 16]) + ',')
    with open(os.path.join(ROOT, 'shell', 'tray_icon_art.inc'), 'w') as f:
        f.write('\n'.join(lines) + '\n')

main()
