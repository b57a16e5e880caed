"""Fixtures shared by the tests: qvfmt, the C++ program whose batch replies are the expected values
of the one-value calls (QV_QVFMT names it; else the default preset's build in this checkout)."""

from __future__ import annotations

import json
import math
import os
import subprocess
from pathlib import Path
from typing import Any, Iterable

import pytest

CHECKOUT = Path(__file__).resolve().parents[2]


def _qvfmt_path() -> Path:
    named = os.environ.get("QV_QVFMT")
    return Path(named) if named else CHECKOUT / "build" / "default" / "qvfmt" / "qvfmt"


def day_count_json(days: float) -> Any:
    """A day count as a batch line takes it: the shortest decimal, or the strings for the rest."""
    if math.isnan(days):
        return "nan"
    if math.isinf(days):
        return "inf" if days > 0 else "-inf"
    if days == 0 and math.copysign(1, days) < 0:
        return "-0"
    return days


def day_count_of_reply(days: Any) -> float:
    return float(days) if isinstance(days, str) else float(days)


class Qvfmt:
    def __init__(self, path: Path) -> None:
        self.path = path

    def batch(self, lines: Iterable[dict]) -> list[dict]:
        """One reply per line, from one run of qvfmt --batch."""
        text = "".join(json.dumps(line) + "\n" for line in lines)
        run = subprocess.run([str(self.path), "--batch"], input=text.encode(), capture_output=True, check=True)
        return [json.loads(reply) for reply in run.stdout.decode().splitlines()]


@pytest.fixture(scope="session")
def qvfmt() -> Qvfmt:
    path = _qvfmt_path()
    if not path.is_file():
        pytest.fail(f"qvfmt is not built at {path}: build the default preset, or set QV_QVFMT")
    return Qvfmt(path)
