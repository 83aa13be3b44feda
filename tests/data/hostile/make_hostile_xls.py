#!/usr/bin/python3
"""Writes the damaged .xls files of the hostile-input tests, each a copy of ../portal_b2b.xls
with a few bytes changed, the way damaged or hand-crafted workbooks arrive."""
import struct

base = open("../portal_b2b.xls", "rb").read()
SECTOR = 512


def sector_offset(n):
    return (n + 1) * SECTOR


def workbook_start():
    directory = sector_offset(struct.unpack_from("<I", base, 0x30)[0])
    for at in range(directory, directory + SECTOR, 128):
        if base[at:at + 16] == "Workbook".encode("utf-16-le"):
            return struct.unpack_from("<I", base, at + 0x74)[0]
    raise SystemExit("no Workbook stream")


def changed(edits):
    data = bytearray(base)
    for at, raw in edits:
        data[at:at + len(raw)] = raw
    return bytes(data)


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


labelsst = base.find(b"\xfd\x00\x0a\x00")
dimensions = [i for i in range(len(base)) if base.startswith(b"\x00\x02\x0e\x00", i)]
boundsheets = [i for i in range(len(base)) if base.startswith(b"\x85\x00", i)
               and base[i + 2] in (0x0F, 0x0B)]
codepage = base.find(b"\x42\x00\x02\x00\xb0\x04")
fat = sector_offset(struct.unpack_from("<I", base, 0x4C)[0])
first = workbook_start()

# A LABELSST record whose length is wrong, shorter and longer than its content.
write("xls_labelsst_short.xls", changed([(labelsst + 2, b"\x02\x00")]))
write("xls_labelsst_long.xls", changed([(labelsst + 2, b"\xf0\xff")]))
# Every sheet claims the format's whole grid, 65,536 rows of 256 columns; its cells are what
# they were.
write("xls_dimension_full.xls",
      changed([(d + 8, struct.pack("<IHH", 65536, 0, 256)) for d in dimensions]))
# A sheet claims 906,018,304 rows, more than the format holds.
write("xls_dimension_claims.xls",
      changed([(d + 8, struct.pack("<IHH", 0x36000000, 0, 256)) for d in dimensions]))
# The workbook stream's sector chain runs in a circle.
write("xls_fat_loop.xls", changed([(fat + 4 * (first + 1), struct.pack("<I", first))]))
# The file cut short in the middle of its workbook stream.
write("xls_truncated.xls", base[:3000])
# The second sheet's record position lies far beyond the stream.
write("xls_sheet_offset.xls", changed([(boundsheets[1] + 4, struct.pack("<I", 0x7FFFFFF0))]))
# A password record where the code page record was.
write("xls_password.xls", changed([(codepage, b"\x2f\x00")]))
