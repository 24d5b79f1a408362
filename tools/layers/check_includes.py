#!/usr/bin/env python3
"""Fails on an #include that points up the game's layers, naming the file and the line.

The folders of src/ from the bottom up: platform, core, services, catalogues, profile, meta, the
fight (combat and match, which may include each other), ai, ui, app. A file may include its own
folder and the folders below it. tests/, bench/ and fuzz/ may include anything of src/; nothing
in src/ may include them. A folder of src/ missing from the order is an error too, so a new
folder gets its place before it gets code.

Usage: check_includes.py [ROOT]   (ROOT: the repository, default the one this file is in)
Exit status 0 when every include looks down, 1 otherwise (one line per fault on stderr).
"""

from __future__ import annotations

import os
import re
import sys
from pathlib import Path

# Bottom first; folders that share a rank may include each other.
LAYERS: list[tuple[str, ...]] = [
    ("platform",),
    ("core",),
    ("services",),
    ("catalogues",),
    ("profile",),
    ("meta",),
    ("combat", "match"),
    ("ai",),
    ("ui",),
    ("app",),
    # volley-server stands apart: it links no engine code and takes only the shared statistic
    # rules of platform/services; nothing of the game includes it.
    ("server",),
]
RANK = {folder: rank for rank, group in enumerate(LAYERS) for folder in group}
# Trees outside src/ that may include any of it and that src/ must not include.
OUTSIDE = ("tests", "bench", "fuzz")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def resolve(root: Path, including: Path, target: str) -> Path | None:
    """The file an include names: beside the including file first, then under src/."""
    for base in (including.parent, root / "src"):
        candidate = (base / target).resolve()
        if candidate.is_file():
            return candidate
    return None


def area_of(root: Path, path: Path) -> tuple[str, str] | None:
    """('src', folder) for a file of src/<folder>/, ('outside', tree) for tests/bench/fuzz."""
    try:
        parts = path.resolve().relative_to(root.resolve()).parts
    except ValueError:
        return None
    if len(parts) >= 3 and parts[0] == "src":
        return ("src", parts[1])
    if parts and parts[0] in OUTSIDE:
        return ("outside", parts[0])
    return None


def sources(root: Path):
    for top in ("src",) + OUTSIDE:
        base = root / top
        if not base.is_dir():
            continue
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                path = Path(dirpath) / name
                if path.suffix in SOURCE_SUFFIXES:
                    yield path


def check(root: Path) -> list[str]:
    faults: list[str] = []
    unplaced: set[str] = set()
    for path in sources(root):
        area = area_of(root, path)
        if area is None:
            continue
        kind, folder = area
        if kind == "src" and folder not in RANK:
            unplaced.add(folder)
            continue
        rel = path.relative_to(root)
        try:
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        except OSError as error:
            faults.append(f"{rel}: cannot be read: {error}")
            continue
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(root, path, match.group(1))
            if target is None:
                continue  # a system or generated header; the compiler judges those
            target_area = area_of(root, target)
            if target_area is None or kind == "outside":
                continue
            target_kind, target_folder = target_area
            if target_kind == "outside":
                faults.append(f"{rel}:{number}: includes {match.group(1)} from {target_folder}/, which src/ must not use")
            elif target_folder in RANK and RANK[target_folder] > RANK[folder]:
                faults.append(f"{rel}:{number}: {folder} includes {match.group(1)}, "
                              f"which is in the higher layer {target_folder}")
    for folder in sorted(unplaced):
        faults.append(f"src/{folder}/: a folder the layer order does not place (tools/layers/check_includes.py)")
    return faults


def main(argv: list[str]) -> int:
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2]
    if not (root / "src").is_dir():
        print(f"check_includes: no src/ under {root}", file=sys.stderr)
        return 2
    faults = check(root)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_includes: {len(faults)} include(s) point up the layers", file=sys.stderr)
        return 1
    print("check_includes: every include looks down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
