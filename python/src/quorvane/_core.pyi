# The C++ extension module's calls, as the package's Python layer uses them (bindings/*.cpp).
from typing import Optional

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
