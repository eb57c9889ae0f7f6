import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tessarin import Tessarin  # noqa: E402


@pytest.fixture
def app(tmp_path):
    """A Tessarin in a fresh run directory (the directory name holds Chinese, as users' do); stopped afterwards."""
    instance = Tessarin(tmp_path / '启动器')
    yield instance
    instance.stop()
