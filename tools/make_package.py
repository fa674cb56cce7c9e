#!/usr/bin/env python3
"""Writes the Windows download: a zip whose bytes depend only on its inputs
(fixed times, order and attributes), so the same sources give the same zip.

usage: make_package.py ZIP Reeltender.exe reeltender-demo.exe"""
import sys
import zipfile

TIME = (1980, 1, 1, 0, 0, 0)


def text_file(path):
    """A text of the project as Windows shows it: CR LF line ends."""
    with open(path, encoding="utf-8") as f:
        return f.read().replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def readme():
    """The README without its pictures, which the download does not hold."""
    with open("README.md", encoding="utf-8") as f:
        lines = [line for line in f.read().split("\n") if not line.startswith("![")]
    return "\r\n".join(lines).encode("utf-8")


def add(archive, name, data):
    entry = zipfile.ZipInfo(name, date_time=TIME)
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.create_system = 0  # written as on Windows
    entry.external_attr = 0x10 if name.endswith("/") else 0x20  # folder / archive
    archive.writestr(entry, data, compresslevel=9)


def main(zip_path, program, tool):
    with open(program, "rb") as f:
        program_bytes = f.read()
    with open(tool, "rb") as f:
        tool_bytes = f.read()
    with open("src/ui/res/no_picture.bmp", "rb") as f:
        no_picture = f.read()
    entries = [
        ("CHANGELOG.txt", text_file("CHANGELOG.md")),
        ("LICENSE.txt", text_file("LICENSE")),
        ("README.txt", readme()),
        ("Reeltender.exe", program_bytes),
        ("mappics/", b""),
        ("no_picture.bmp", no_picture),
        ("reeltender-demo.exe", tool_bytes),
    ]
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name, data in entries:
            add(archive, name, data)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
