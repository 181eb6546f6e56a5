#!/usr/bin/env python3
"""Writes the sample installation: the 32 files of the manifest with fixed,
made-up content. A module built without a real installation accepts exactly
these files. The sizes put a remainder of 0, 55, 56, 63 and their neighbours
after the last full 64-byte block, and one file is several MiB."""
import random
import sys
from pathlib import Path

# (file name, size in bytes), in the order of the manifest.
SAMPLE_FILES = [
    ("AntiCheat.dll", 55),
    ("binkw32.dll", 56),
    ("Bnclient.dll", 63),
    ("BNUpdate.exe", 64),
    ("D2client.dll", 119),
    ("D2CMP.dll", 120),
    ("D2common.dll", 0),
    ("D2customtbl.dll", 1),
    ("D2DDraw.dll", 57),
    ("D2Direct3D.dll", 65),
    ("D2extra.dll", 121),
    ("D2game.dll", 127),
    ("D2Gdi.dll", 128),
    ("D2gfx.dll", 183),
    ("D2Glide.dll", 184),
    ("D2lang.dll", 4095),
    ("D2Launch.dll", 4096),
    ("D2MCPClient.dll", 4097),
    ("D2Multi.dll", 65535),
    ("D2net.dll", 65536),
    ("D2sound.dll", 65537),
    ("D2win.dll", 100000),
    ("Fog.dll", 262144 + 56),
    ("ijl11.dll", 123457),
    ("PlugY.dll", 300001),
    ("SmackW32.dll", 77777),
    ("Storm.dll", 1048576 + 63),
    ("patch.txt", None),
    ("patch_d2.mpq", 6 * 1048576 + 13),
    ("game.exe", 1500000),
    ("Vordhaven.mpq", 2500001),
    ("Vordhaven.exe", 99999),
]


def patch_text():
    # Text with CR LF line ends and a Ctrl-Z in the middle: read in text mode
    # instead of binary, it would digest differently.
    lines = [f"Vordhaven sample patch notes, line {n}\r\n" for n in range(40)]
    lines.insert(20, "\x1a end of text for text-mode readers\r\n")
    return "".join(lines).encode("ascii")


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for index, (name, size) in enumerate(SAMPLE_FILES):
        if size is None:
            data = patch_text()
        else:
            data = random.Random(f"vordhaven-sample-{index}").randbytes(size)
        path = out / name
        if not path.is_file() or path.read_bytes() != data:
            path.write_bytes(data)
    names = "\n".join(name for name, _ in SAMPLE_FILES)
    print(names)


if __name__ == "__main__":
    main()
