#!/usr/bin/env python3
"""Writes the sample installation: the 32 files of the list with fixed,
made-up content. A module built without a real installation accepts exactly
these files. The sizes put a remainder of 0, 55, 56, 63 and their neighbours
after the last full 64-byte block, and one file is several MiB."""
import random
import sys
from pathlib import Path

from generate_installation import InputError, read_file_list

# The size in bytes of each file, in the order of the list; None for the
# patch notes, which are text.
SAMPLE_SIZES = [
    55, 56, 63, 64, 119, 120, 0, 1,
    57, 65, 121, 127, 128, 183, 184, 4095,
    4096, 4097, 65535, 65536, 65537, 100000, 262144 + 56, 123457,
    300001, 77777, 1048576 + 63, None, 6 * 1048576 + 13, 1500000, 2500001, 99999,
]


def patch_text():
    # Text with CR LF line ends and a Ctrl-Z in the middle: read in text mode
    # instead of binary, it would digest differently.
    lines = [f"Vordhaven sample patch notes, line {n}\r\n" for n in range(40)]
    lines.insert(20, "\x1a end of text for text-mode readers\r\n")
    return "".join(lines).encode("ascii")


def main():
    try:
        names = [name for name, _, _ in read_file_list(sys.argv[1])]
    except InputError as e:
        sys.exit(str(e))
    out = Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for index, (name, size) in enumerate(zip(names, SAMPLE_SIZES)):
        if size is None:
            data = patch_text()
        else:
            data = random.Random(f"vordhaven-sample-{index}").randbytes(size)
        path = out / name
        if not path.is_file() or path.read_bytes() != data:
            path.write_bytes(data)


if __name__ == "__main__":
    main()
