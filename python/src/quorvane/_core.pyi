# The C++ extension module's calls, as the package's Python layer uses them (bindings/*.cpp).
from typing import Any, Optional

import numpy as np
import numpy.typing as npt

__version__: str
FORMAT_BUFFER_LENGTH: int
MAX_FORMAT_CAPACITY: int

def format_time_fields(pattern: str, record: tuple[int, ...], capacity: Optional[int]) -> str: ...
def format_value(
    days: float, status: int, pattern: Optional[str], direct: bool, raising: bool
) -> tuple[str, Optional[str], Optional[str]]: ...
def set_fields(
    days: float, status: int, year: int, month: int, day: int, hour: int, minute: int, second: int
) -> tuple[float, int]: ...
def format_report() -> str: ...

OUTCOME_KINDS: dict[str, int]
DATE_STATUSES: dict[str, int]

def format_days(
    days: npt.NDArray[np.float64],
    statuses: Optional[npt.NDArray[np.int32]],
    pattern: str,
    direct: bool,
    threads: int,
    objects: bool,
    outcomes: bool,
) -> tuple[npt.NDArray[Any], Optional[npt.NDArray[np.uint8]], Optional[npt.NDArray[np.int32]]]: ...
def days_from_fields(
    years: npt.NDArray[np.int32],
    months: npt.NDArray[np.int32],
    days: npt.NDArray[np.int32],
    hours: npt.NDArray[np.int32],
    minutes: npt.NDArray[np.int32],
    seconds: npt.NDArray[np.int32],
    threads: int,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.int32]]: ...

def parse_time_fields(text: str, pattern: str, record: tuple[int, ...]) -> tuple[int, ...]: ...
def parse_value(text: str, pattern: str, record: tuple[int, ...]) -> tuple[tuple[int, ...], bool, float, int]: ...
def parse_days(
    texts: npt.NDArray[Any], pattern: str, record: tuple[int, ...], threads: int, outcomes: bool
) -> tuple[npt.NDArray[np.float64], Optional[tuple[npt.NDArray[Any], ...]]]: ...
