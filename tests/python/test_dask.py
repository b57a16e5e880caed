"""Dask: a Dask Series formatted on a cluster of worker processes gives the one-process call's texts,
row for row."""

from __future__ import annotations

import hashlib

import numpy as np
import pandas as pd
import pytest

import quorvane as qv

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")
import quorvane.dask  # noqa: E402

PARTITIONS = 16
PER_PARTITION = 625_000  # 10,000,000 values
PATTERN = "%Y%m%d %H%M%S"


def partition_days(number: int) -> pd.Series:
    """The day counts of one partition, made the same wherever it is made: spread over the whole
    range and beyond, with half-second neighbours, NaN and both zeros among them."""
    rng = np.random.default_rng(1000 + number)
    days = rng.uniform(-700000.0, 3000000.0, PER_PARTITION)
    near = rng.integers(0, PER_PARTITION, PER_PARTITION // 10)
    days[near] = np.floor(days[near]) + (rng.integers(0, 86400, near.size) + 0.5) / 86400
    days[rng.integers(0, PER_PARTITION, 100)] = np.nan
    days[:2] = [0.0, -0.0]
    start = number * PER_PARTITION
    return pd.Series(days, index=pd.RangeIndex(start, start + PER_PARTITION), name="when")


def digest(texts: np.ndarray, index: np.ndarray) -> str:
    return hashlib.sha256(texts.tobytes() + np.ascontiguousarray(index, dtype=np.int64).tobytes()).hexdigest()


def partition_digest(partition: pd.Series, width: int) -> pd.Series:
    texts = np.array(partition.tolist(), dtype=f"<U{width}")
    return pd.Series([digest(texts, partition.index.to_numpy())])


def test_a_cluster_gives_the_one_process_texts_row_for_row():
    local = pd.concat([partition_days(n) for n in range(PARTITIONS)])
    expected = qv.format_days(local.to_numpy(), PATTERN)
    width = expected.dtype.itemsize // 4
    bounds = range(0, local.size + 1, PER_PARTITION)
    expected_digests = [digest(expected[a:b], local.index.to_numpy()[a:b]) for a, b in zip(bounds, bounds[1:])]

    divisions = [n * PER_PARTITION for n in range(PARTITIONS)] + [PARTITIONS * PER_PARTITION - 1]
    days = dd.from_map(partition_days, range(PARTITIONS), divisions=divisions,
                       meta=pd.Series([], dtype=float, name="when"))
    texts = quorvane.dask.format_days(days, PATTERN)
    assert texts.npartitions == PARTITIONS and texts.divisions == days.divisions
    assert texts._meta.dtype == object and texts.name == "when"
    with distributed.LocalCluster(n_workers=4, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 4
        digests = texts.map_partitions(partition_digest, width, meta=pd.Series([], dtype=object)).compute()
        head = texts.head(1000, npartitions=1)
        tail = texts.partitions[PARTITIONS - 1].compute().iloc[-1000:]
    assert digests.tolist() == expected_digests
    assert head.tolist() == expected[:1000].tolist() and head.index.equals(local.index[:1000])
    assert tail.tolist() == expected[-1000:].tolist()


def test_a_pattern_no_value_can_make_valid_is_refused_before_any_partition_runs():
    days = dd.from_pandas(pd.Series([2.0, 3.0]), npartitions=2)
    with pytest.raises(qv.FormatError):
        quorvane.dask.format_days(days, "%Q")
    with pytest.raises(TypeError, match="dask.dataframe.Series"):
        quorvane.dask.format_days(pd.Series([2.0]), "%Y")
