"""The package's exceptions: the engine's refusals and the failures the value raises."""

from __future__ import annotations

__all__ = ["QuorvaneError", "FormatError", "ParseError", "COleException", "CMemoryException"]


class QuorvaneError(Exception):
    """The base of the exceptions that Quorvane's calls raise of their own."""


class FormatError(QuorvaneError, ValueError):
    """The engine refused the call and left errno: `errno_name` is "EINVAL", "ERANGE", "EILSEQ" or
    "ENOMEM", `errno` the number, `reason` why in words and `pattern` the pattern it was given."""

    def __init__(self, errno_name: str, errno: int, reason: str, pattern: str) -> None:
        super().__init__(f"{errno_name}: {reason}" if reason else errno_name)
        self.errno_name = errno_name
        self.errno = errno
        self.reason = reason
        self.pattern = pattern

    def __reduce__(self) -> tuple[type, tuple[str, int, str, str]]:  # pickled with its fields (Dask)
        return (type(self), (self.errno_name, self.errno, self.reason, self.pattern))


class ParseError(QuorvaneError, ValueError):
    """The text does not read by the pattern: `reason` in words ("%H needs 2 digits"),
    `reason_name` as a word ("digitsExpected"), `text_at` and `pattern_at` the places (indexes
    into the two str), `errno_name` and `errno` what the C-style call leaves (EINVAL, EILSEQ,
    ERANGE)."""

    def __init__(
        self, errno_name: str, errno: int, reason: str, reason_name: str, text_at: int, pattern_at: int,
        text: str, pattern: str,
    ) -> None:
        super().__init__(f"{errno_name}: {reason} (text at {text_at}, pattern at {pattern_at})")
        self.errno_name = errno_name
        self.errno = errno
        self.reason = reason
        self.reason_name = reason_name
        self.text_at = text_at
        self.pattern_at = pattern_at
        self.text = text
        self.pattern = pattern

    def __reduce__(self) -> tuple[type, tuple[str, int, str, str, int, int, str, str]]:
        return (type(self), (self.errno_name, self.errno, self.reason, self.reason_name, self.text_at,
                             self.pattern_at, self.text, self.pattern))


class COleException(QuorvaneError):
    """The value raised a COleException: `scode` is its status code (0x80070057 for an absent
    pattern, E_INVALIDARG)."""

    def __init__(self, scode: int, message: str) -> None:
        super().__init__(message)
        self.scode = scode

    def __reduce__(self) -> tuple[type, tuple[int, str]]:
        return (type(self), (self.scode, str(self)))


class CMemoryException(QuorvaneError, MemoryError):
    """The value or its text ran out of memory (E_OUTOFMEMORY)."""
