#!/usr/bin/env python3
"""The Windows executable carries what the native build generated, byte for
byte, and its own icon and version information:
  embeds_the_same_bytes.py ORVALLE34_EXE ASSET_DIR VERSION_FILE FILE...
FILE... are the compiled-in files, relative to ASSET_DIR unless absolute."""
import os
import struct
import sys


def icon_pictures(path):
    data = open(path, "rb").read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    assert kind == 1 and count > 0, f"{path} is not an icon file"
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        yield data[offset:offset + size]


def main():
    exe_path, asset_dir, version_file = sys.argv[1:4]
    exe = open(exe_path, "rb").read()
    failures = []
    for name in sys.argv[4:]:
        path = os.path.join(asset_dir, name)
        if open(path, "rb").read() not in exe:
            failures.append(f"{name} is not in the executable byte for byte")
    for i, picture in enumerate(icon_pictures(os.path.join(asset_dir, "orvalle34.ico"))):
        if picture not in exe:
            failures.append(f"icon picture {i} is not in the executable")
    version = open(version_file).read().strip()
    for text in ("VS_VERSION_INFO", version, "Orvalle 34 Invitro", "orvalle34.exe"):
        if text.encode("utf-16-le") not in exe:
            failures.append(f"the version information lacks '{text}'")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print(f"ok: {len(sys.argv) - 4} compiled-in files, the icon and version {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
