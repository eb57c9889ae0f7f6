"""Drives the real Tessarin.exe under Wine and Xvfb: start it in a run directory, read its
windows through the probe, give it real input with xdotool, take screenshots.

Wine programs' output always goes to files: a pipe would be held open by Wine's services."""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get('TESSARIN_BUILD', os.path.join(ROOT, 'build', 'win32'))
EXE = os.path.join(BUILD, 'app', 'Tessarin.exe')
PROBE = os.path.join(BUILD, 'tests', 'probe.exe')
ARTIFACTS = os.path.join(ROOT, 'build', 'artifacts')

MAIN_CLASS = 'Tessarin_413'


def wine(args, cwd=None, timeout=30):
    """Runs a Windows program to its end; gives (exit code, its standard output as text)."""
    with tempfile.TemporaryFile() as out:
        proc = subprocess.run(['wine'] + list(args), cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.DEVNULL, timeout=timeout)
        out.seek(0)
        return proc.returncode, out.read().decode('utf-8', 'replace')


def probe(*args, timeout=30):
    return wine([PROBE] + [str(a) for a in args], timeout=timeout)


class BackgroundProbe:
    """A probe left running while the test acts, for what ends sooner than a probe process starts
    (`probe watch`); its output goes to a file, never a pipe."""

    def __init__(self, *args):
        self._out = tempfile.TemporaryFile()
        self._proc = subprocess.Popen(['wine', PROBE] + [str(a) for a in args], stdin=subprocess.DEVNULL,
                                      stdout=self._out, stderr=subprocess.DEVNULL)

    def output(self):
        self._out.seek(0)
        return self._out.read().decode('utf-8', 'replace')

    def wait_for(self, text, timeout=30):
        return wait_until(lambda: text in self.output(), timeout=timeout)

    def result(self, timeout=60):
        """(exit code, all it printed) once it has ended."""
        return self._proc.wait(timeout=timeout), self.output()


def xdotool(*args):
    subprocess.run(['xdotool'] + [str(a) for a in args], check=True, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


def tray_icon_point():
    """The screen point of our icon in Wine's notification-area window: the icon sits at its left end."""
    rc, out = probe('titled', 'Wine System Tray')
    if rc != 0 or not out.strip():
        return None
    x, y, w, h = (int(v) for v in out.split())
    return x + 10, y + h // 2


def menu_entries(timeout=5000):
    """The entries of the open popup menu, one line each ("-" a separator, a tab before a submenu's entries)."""
    rc, out = probe('menu', timeout)
    return [line for line in out.replace('\r', '').split('\n') if line] if rc == 0 else None


def open_tray_menu():
    x, y = tray_icon_point()
    xdotool('mousemove', '--sync', x, y)
    xdotool('click', 3)
    return menu_entries()


def choose_menu_entry(text, timeout=5000):
    """Clicks the entry of the open popup menu that reads `text` (a top-level entry)."""
    rc, out = probe('menupoints', timeout)
    for line in out.replace('\r', '').split('\n'):
        name, _, point = line.partition('\t')
        if name.split(' [')[0] == text and point:
            x, y = point.split()
            xdotool('mousemove', '--sync', x, y)
            xdotool('click', 1)
            return True
    return False


def press_hotkey(keys='super+grave'):
    """The Windows key with the key left of 1, or another combination in xdotool's words. Keys reach
    Wine only while one of its windows has the X focus; the hotkey is global, so the notification
    area's window serves even while ours is hidden."""
    ids = subprocess.run(['xdotool', 'search', '--name', '^Wine System Tray$'], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, timeout=30).stdout.split()
    xdotool('windowactivate', '--sync', ids[0].decode())
    xdotool('key', keys)


class unmanaged_windows:
    """While active, Tessarin.exe's windows started anew are not handed to the window manager, which
    otherwise keeps a tenth of a window on the screen and forbids moving it off the top edge."""

    KEY = r'HKCU\Software\Wine\AppDefaults\Tessarin.exe'

    def __enter__(self):
        wine(['reg', 'add', self.KEY + r'\X11 Driver', '/v', 'Managed', '/d', 'N', '/f'])
        return self

    def __exit__(self, *exc):
        wine(['reg', 'delete', self.KEY, '/f'])


FONTS_KEY = r'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'


def display_dpi():
    """The display scale of the prefix (its LogPixels), 96 when none is set."""
    rc, out = wine(['reg', 'query', FONTS_KEY, '/v', 'LogPixels'])
    found = re.search(r'REG_DWORD\s+0x([0-9a-fA-F]+)', out)
    return int(found.group(1), 16) if found else 96


def set_display_dpi(dpi):
    """Every Wine program started from now on runs at this DPI. Wine reads LogPixels when its
    server starts, so the server is ended and started afresh, detached from every pipe."""
    wine(['reg', 'add', FONTS_KEY, '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', str(dpi), '/f'])
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    subprocess.run(['wineserver', '-k'], **quiet)
    subprocess.run(['wineserver', '-w'], **quiet)
    subprocess.run(['wineserver', '-p'], **quiet)
    subprocess.run(['wine', 'cmd', '/c', 'exit'], **quiet)
    assert display_dpi() == dpi


def scaled(designed, dpi):
    """A designed 96-DPI size in device pixels: the nearest, halves away from zero."""
    magnitude = (abs(designed) * dpi + 48) // 96
    return magnitude if designed >= 0 else -magnitude


def screenshot(name):
    os.makedirs(ARTIFACTS, exist_ok=True)
    path = os.path.join(ARTIFACTS, name + '.png')
    subprocess.run(['import', '-window', 'root', path], check=True, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    return path


def wait_until(condition, timeout=10.0, step=0.1):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def recorded_launch(path, timeout=15):
    """What recorder.exe wrote at `path` when it started: (its arguments, the name of its working
    directory); None when it did not start in time."""
    if not wait_until(lambda: os.path.exists(path), timeout=timeout):
        return None
    time.sleep(0.3)  # written and closed
    with open(path, encoding='utf-8') as f:
        arguments, directory = f.read().splitlines()
    return arguments.strip(), directory.rstrip('\\').rsplit('\\', 1)[-1]


class Window:
    """A window's rectangle in screen coordinates, its visibility and its caption."""

    def __init__(self, line):
        parts = line.rstrip('\n').split(' ', 5)
        self.x, self.y, self.width, self.height = (int(p) for p in parts[:4])
        self.visible = parts[4] == '1'
        self.caption = parts[5] if len(parts) > 5 else ''

    def __repr__(self):
        return f'<{self.x},{self.y} {self.width}x{self.height} visible={self.visible} {self.caption!r}>'


class Control(Window):
    """A child control: class name, rectangle in its parent's client area, visibility, text."""

    def __init__(self, line):
        cls, rest = line.split(' ', 1)
        super().__init__(rest)
        self.cls = cls
        self.text = self.caption


class Tessarin:
    """One copy of the program in its own run directory."""

    def __init__(self, run_dir):
        self.run_dir = str(run_dir)
        os.makedirs(self.run_dir, exist_ok=True)
        self.exe = os.path.join(self.run_dir, 'Tessarin.exe')
        if not os.path.exists(self.exe):
            shutil.copy(EXE, self.exe)
        self.proc = None
        self._log = None

    @property
    def data_dir(self):
        return os.path.join(self.run_dir, 'data')

    def write_settings(self, text):
        os.makedirs(self.data_dir, exist_ok=True)
        with open(os.path.join(self.data_dir, 'data.s'), 'wb') as f:
            f.write(text.replace('\n', '\r\n').encode('gbk'))

    def read_settings(self):
        path = os.path.join(self.data_dir, 'data.s')
        if not os.path.exists(path):
            return ''
        with open(path, 'rb') as f:
            return f.read().decode('gbk')

    def start(self, wait=True, placed=False):
        """placed: the window stays where the program puts it. Under load openbox sometimes places
        a new window itself (at 0,0), so tests of the program's own placement start it unmanaged."""
        self._log = open(os.path.join(self.run_dir, 'wine.log'), 'wb')
        if placed:
            with unmanaged_windows():
                self.proc = subprocess.Popen(['wine', self.exe], cwd=self.run_dir, stdin=subprocess.DEVNULL,
                                             stdout=self._log, stderr=subprocess.STDOUT)
                if wait:
                    assert self.wait_visible(), 'the main window did not show'
                    self.wait_settled()
            return self
        self.proc = subprocess.Popen(['wine', self.exe], cwd=self.run_dir, stdin=subprocess.DEVNULL,
                                     stdout=self._log, stderr=subprocess.STDOUT)
        if wait:
            assert self.wait_visible(), 'the main window did not show'
            self.wait_settled()
        return self

    def wait_settled(self, timeout=5.0):
        """Until the window and its controls hold still: the window manager may still move a new
        window, and a click aimed at a tile that then moves lands on the background."""
        def layout():
            return repr(self.window()), [(c.cls, repr(c)) for c in self.children()]
        end = time.monotonic() + timeout
        last = layout()
        while time.monotonic() < end:
            time.sleep(0.3)
            now = layout()
            if now == last:
                return
            last = now

    def wait_visible(self, timeout=20000):
        return probe('wait', MAIN_CLASS, timeout)[0] == 0

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def stop(self):
        if self.running():
            self.proc.kill()
            self.proc.wait(timeout=30)
            probe('gone', MAIN_CLASS, 10000)
        if self._log:
            self._log.close()
            self._log = None

    # Reading the program's windows.
    def window(self):
        rc, out = probe('window', MAIN_CLASS)
        return Window(out.splitlines()[0]) if rc == 0 and out.strip() else None

    def client_origin(self):
        rc, out = probe('client', MAIN_CLASS)
        x, y, w, h = (int(v) for v in out.split())
        return x, y, w, h

    def children(self):
        rc, out = probe('children', MAIN_CLASS)
        return [Control(line) for line in out.splitlines() if line.strip()]

    def control(self, text):
        return next(c for c in self.children() if c.text == text)

    def dialog_texts(self, title, timeout=5000):
        rc, out = probe('dialog', title, timeout)
        if rc != 0:
            return None
        texts = [line.split('\t', 1)[1] for line in out.replace('\r\n', '\n').split('\n') if '\t' in line]
        return [t.replace('\\r', '\r').replace('\\n', '\n') for t in texts]

    # Real input.
    def activate(self):
        window = self.x_window()
        if window:
            subprocess.run(['xdotool', 'windowactivate', '--sync', window], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)

    def x_window(self):
        """The X window id of the main window."""
        ids = subprocess.run(['xdotool', 'search', '--name', '^' + self.window().caption + '$'],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout.split()
        return ids[-1].decode() if ids else None

    def click_control(self, control, button=1, double=False):
        ox, oy, _, _ = self.client_origin()
        x = ox + control.x + control.width // 2
        y = oy + control.y + control.height // 2
        xdotool('mousemove', '--sync', x, y)
        if double:
            xdotool('click', '--repeat', 2, '--delay', 80, button)
        else:
            xdotool('click', button)


def icon_bytes(rgb, size=16):
    """A square 32-bit single-image icon file of one colour, 16 pixels unless told."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, size * size * 4, 0, 0, 0, 0)
    pixels = bytes((rgb[2], rgb[1], rgb[0], 255)) * (size * size)
    mask = bytes(4 * size)
    image = header + pixels + mask
    return struct.pack('<HHHBBBBHHII', 0, 1, 1, size, size, 0, 0, 1, 32, len(image), 22) + image


def write_catalogue(app, categories, last_open, extra_settings=''):
    """categories: {name: [(item name, target[, arguments]), ...]}; every item gets its own icon file."""
    os.makedirs(app.data_dir, exist_ok=True)
    colours = [(220, 60, 60), (60, 180, 80), (60, 110, 220), (230, 180, 40)]
    n = 0
    for name, items in categories.items():
        records = ''
        for entry in items:
            item, target, arguments = (tuple(entry) + ('null',))[:3]
            n += 1
            icon = '%032x.ico' % n
            with open(os.path.join(app.data_dir, icon), 'wb') as f:
                f.write(icon_bytes(colours[n % len(colours)]))
            records += f'{item}@#@#{target}@#@#{arguments}@#@#{icon}$%$%'
        with open(os.path.join(app.data_dir, name + '.tr2'), 'wb') as f:
            f.write(records.encode('gbk'))
    order = ''.join(name + '#@#@#' for name in categories)
    app.write_settings(f'[类别数据]\n类别={order}\n打开={last_open}\n' + extra_settings)
