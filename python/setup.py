"""Builds the extension module quorvane._core with CMake, as the python preset does (the library's
sources, their platform files and flags are CMake's), into the place setuptools packs it from.
The version is the project's, set once in the top-level CMakeLists.txt."""

import os
import re
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def project_version() -> str:
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*Quorvane\s+VERSION\s+([0-9.]+)", text)
    if not match:
        raise RuntimeError("no 'project(Quorvane VERSION ...)' in CMakeLists.txt")
    return match.group(1)  # N.N.N.N is already a version in Python's form


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        output = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        build = Path(self.build_temp).resolve() / "cmake"
        configure = ["cmake", "--preset", "python", "-B", str(build),
                     f"-DPython_EXECUTABLE={sys.executable}", f"-DQV_PYTHON_OUTPUT_DIR={output}"]
        subprocess.run(configure, cwd=ROOT, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(build), "--target", "quorvane_python", "-j", jobs], cwd=ROOT, check=True)


setup(
    version=project_version(),
    ext_modules=[Extension("quorvane._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
