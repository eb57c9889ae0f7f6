"""The include-direction check on small planted trees: it names an upward or sideways include
and fails, and passes a tree whose includes all point down."""
import pathlib
import subprocess
import sys

import pytest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_includes.py"


def run_on(tmp_path, files):
    for name, text in files.items():
        path = tmp_path / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return subprocess.run([sys.executable, str(CHECK), str(tmp_path)], capture_output=True, text=True)


@pytest.mark.parametrize("planted, expected", [
    ('platform/files.cpp', 'platform/files.cpp:2: includes "catalogue/catalogue_model.h" (catalogue/ is above platform/)'),
    ('launcher/menus.cpp', 'launcher/menus.cpp:2: includes "shell/tray_icon.h" (shell/ is beside launcher/)'),
    ('catalogue/store.h', 'catalogue/store.h:2: includes "commands/item_commands.h" (commands/ is above catalogue/)'),
])
def test_an_include_against_the_order_is_named_and_fails(tmp_path, planted, expected):
    included = expected.split('"')[1]
    result = run_on(tmp_path, {
        "app/program.cpp": '#include "commands/item_commands.h"\n#include "platform/files.h"\n',
        planted: f'#include <string>\n#include "{included}"\n',
    })
    assert result.returncode == 1
    assert result.stdout.splitlines()[0] == expected


def test_includes_that_point_down_or_stay_home_pass(tmp_path):
    result = run_on(tmp_path, {
        "app/program.cpp": '#include "app/program.h"\n#include "commands/item_commands.h"\n#include "launcher/tile_layout.h"\n',
        "editors/icon_picker.cpp": '#include "icons/picture_control.h"\n#include "platform/controls.h"\n',
        "catalogue/store.cpp": '#include "catalogue/catalogue_model.h"\n#include "icons/resolver.h"\n',
        "platform/files.cpp": '#include "platform/files.h"\n#include "tests/windows/temp_dir.h"\n',
    })
    assert result.returncode == 0, result.stdout
    assert "8 includes checked" in result.stdout
