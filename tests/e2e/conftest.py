import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tessarin import Tessarin, display_dpi, set_display_dpi  # noqa: E402


@pytest.fixture(scope='session', autouse=True)
def display_at_100_percent():
    """Every test starts at 96 DPI, even after a run that was stopped while a test had the prefix
    at another scale."""
    if display_dpi() != 96:
        set_display_dpi(96)


@pytest.fixture
def app(tmp_path):
    """A Tessarin in a fresh run directory (the directory name holds Chinese, as users' do); stopped afterwards."""
    instance = Tessarin(tmp_path / '启动器')
    yield instance
    instance.stop()
