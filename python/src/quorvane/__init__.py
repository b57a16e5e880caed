"""Quorvane: strftime-style formatting of OLE Automation date-time values, in the "C" locale.

    >>> import quorvane
    >>> quorvane.format_date_time("%m/%d/%Y %H:%M:%S", 0.0)
    '12/30/1899 00:00:00'
    >>> quorvane.AutomationDate(36526.75).format("%A %H:%M")
    'Saturday 18:00'
"""

from . import _core
from ._columns import (
    ColumnOutcomes,
    DaysAndStatus,
    OutcomeKind,
    ParseOutcomes,
    days_from_fields,
    format_days,
    parse_days,
)
from ._errors import CMemoryException, COleException, FormatError, ParseError, QuorvaneError
from ._one_value import (
    RECORD_FIELDS,
    AutomationDate,
    DateStatus,
    ValueOutcome,
    format_date_time,
    format_report,
    format_time_fields,
    record_of,
    struct_time_of,
)
from ._parse import ParsedValue, parse, parse_time_fields

__version__: str = _core.__version__

__all__ = [
    "AutomationDate",
    "ColumnOutcomes",
    "DaysAndStatus",
    "OutcomeKind",
    "days_from_fields",
    "format_days",
    "CMemoryException",
    "COleException",
    "DateStatus",
    "FormatError",
    "ParseError",
    "ParseOutcomes",
    "ParsedValue",
    "QuorvaneError",
    "RECORD_FIELDS",
    "ValueOutcome",
    "format_date_time",
    "format_report",
    "format_time_fields",
    "parse",
    "parse_days",
    "parse_time_fields",
    "record_of",
    "struct_time_of",
]
