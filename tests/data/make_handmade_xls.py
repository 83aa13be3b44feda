#!/usr/bin/python3
"""Writes the hand-packed .xls fixtures of the sheet reader tests.

portal_b2b_biff5.xls: Excel 5 (BIFF5), which no writer at hand still makes: two sheets,
Windows-1252 labels, a date format, RK and MULRK numbers, formula results (a number, a
text and a boolean), a boolean and two error cells, and a cell that a later empty record blanks.
sst_continue.xls: BIFF8 whose shared strings run over CONTINUE records, one string changing
from one-byte to two-byte characters at the break and one with formatting runs cut in two.
"""
import struct


def record(kind, body):
    return struct.pack("<HH", kind, len(body)) + body


def bof(dt):
    return record(0x0809, struct.pack("<HHHH", 0x0500, dt, 0x0DBB, 0x07CC))


def label(row, col, text, xf=16):
    data = text.encode("cp1252")
    return record(0x0204, struct.pack("<HHHH", row, col, xf, len(data)) + data)


def number(row, col, value, xf=16):
    return record(0x0203, struct.pack("<HHHd", row, col, xf, value))


def rk_int(value, hundredths=False):
    return (value << 2) | 2 | (1 if hundredths else 0)


def sheet(cells):
    return bof(0x0010) + record(0x0200, struct.pack("<HHHHH", 0, 16, 0, 8, 0)) + cells + \
        record(0x000A, b"")


def globals_(sheet_names, sheet_offsets):
    out = bof(0x0005) + record(0x0042, struct.pack("<H", 1252))
    out += record(0x003D, struct.pack("<HHHHHHHHH", 0, 0, 0x4000, 0x2000, 0x38, 1, 0, 1, 0x258))
    out += record(0x0022, struct.pack("<H", 0))
    fmt = b"DD/MM/YYYY"
    out += record(0x041E, struct.pack("<HB", 164, len(fmt)) + fmt)
    for i in range(16):  # style XFs
        out += record(0x00E0, struct.pack("<HHHHHHHH", 0, 0, 0xFFF5, 0x20, 0, 0, 0, 0))
    out += record(0x00E0, struct.pack("<HHHHHHHH", 0, 0, 0x0001, 0x20, 0, 0, 0, 0))  # 16
    out += record(0x00E0, struct.pack("<HHHHHHHH", 0, 164, 0x0001, 0x20, 0, 0, 0, 0))  # 17
    for name, offset in zip(sheet_names, sheet_offsets):
        data = name.encode("cp1252")
        out += record(0x0085, struct.pack("<IHB", offset, 0, len(data)) + data)
    return out + record(0x000A, b"")


readme = sheet(label(1, 1, "Taxpayer's GSTIN") + label(1, 2, "27AAACR5055K1Z7"))
b2b = sheet(
    label(0, 0, "Goods and Services Tax - GSTR-2B")
    + label(5, 0, "GSTIN of supplier") + label(5, 5, "Invoice Value(Rs)")
    + label(6, 0, "29AABCT1332L1ZV") + label(6, 1, "Tata & Sons Pvt. Ltd.\u00a0")
    + number(6, 2, 123456789012345) + record(0x027E, struct.pack("<HHHI", 6, 4, 17, rk_int(44287)))
    + number(6, 5, 1234.5)
    + label(7, 0, "07AAACH7409R1Z0") + label(7, 1, "H\u00e9lios Traders \u20ac")
    + label(7, 2, "INV/2023-24/00123") + number(7, 4, 45382, 17) + number(7, 5, 0.1)
    # A number in A10 that a later empty LABEL for the same cell blanks again.
    + number(9, 0, 5) + label(9, 0, "")
    + record(0x0205, struct.pack("<HHHBB", 9, 3, 16, 1, 0))
    # MULRK: columns 0..2 of row 11: 12345, 1234.56 (hundredths), -7
    + record(0x00BD, struct.pack("<HHHIHIHIH", 10, 0, 16, rk_int(12345), 16,
                                 rk_int(123456, True), 16, rk_int(-7 & 0x3FFFFFFF), 2))
    # FORMULA results: a number, then a text carried by the STRING record that follows.
    + record(0x0006, struct.pack("<HHHdHI", 11, 0, 16, 7.5, 0, 0) + b"\x03\x00\x1e\x02\x00")
    + record(0x0006, struct.pack("<HHH", 11, 1, 16) + b"\x00\x00\x00\x00\x00\x00\xff\xff"
             + struct.pack("<HI", 0, 0) + b"\x03\x00\x1e\x02\x00")
    + record(0x0207, struct.pack("<H", 3) + b"abc")
    + record(0x0205, struct.pack("<HHHBB", 11, 2, 16, 0x2A, 1))
    # A formula whose result is the boolean FALSE, and a #DIV/0! error cell.
    + record(0x0006, struct.pack("<HHH", 11, 3, 16) + b"\x01\x00\x00\x00\x00\x00\xff\xff"
             + struct.pack("<HI", 0, 0) + b"\x03\x00\x1e\x02\x00")
    + record(0x0205, struct.pack("<HHHBB", 11, 4, 16, 0x07, 1)))



def directory_entry(name, kind, child, start, size):
    raw = name.encode("utf-16-le") + b"\0\0"
    return (raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), kind, 1)
            + struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + b"\0" * 36
            + struct.pack("<III", start, size, 0))


def compound_file(path, stream_name, stream):
    """Packs one stream into a compound file: header, one FAT sector, one directory sector."""
    SECTOR = 512
    stream += b"\0" * (4096 - len(stream))  # large enough to live in ordinary sectors
    size = len(stream)
    sectors = (size + SECTOR - 1) // SECTOR
    stream += b"\0" * (sectors * SECTOR - size)
    fat = [0xFFFFFFFD, 0xFFFFFFFE] + [3 + i for i in range(sectors - 1)] + [0xFFFFFFFE]
    fat += [0xFFFFFFFF] * (SECTOR // 4 - len(fat))
    directory = (directory_entry("Root Entry", 5, 1, 0xFFFFFFFE, 0)
                 + directory_entry(stream_name, 2, 0xFFFFFFFF, 2, size))
    directory += b"\0" * (SECTOR - len(directory))
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
              + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
              + struct.pack("<I", 0) + struct.pack("<I", 0xFFFFFFFF) * 108)
    assert len(header) == 512
    with open(path, "wb") as f:
        f.write(header + struct.pack("<%dI" % len(fat), *fat) + directory + stream)


names = ["Read me", "B2B"]
head_len = len(globals_(names, [0, 0]))
compound_file("portal_b2b_biff5.xls", "Book",
              globals_(names, [head_len, head_len + len(readme)]) + readme + b2b)


def bof8(dt):
    return record(0x0809, struct.pack("<HHHH", 0x0600, dt, 0x0DBB, 0x07CC) + b"\0" * 8)


def wide(text):
    return text.encode("utf-16-le")


# Shared strings: "GSTIN"; "ABCDE" + five rupee signs, the break falling between the two halves
# (the CONTINUE record starts with a flag byte saying its characters are two bytes wide); and a
# string with one formatting run whose four bytes are split over a second CONTINUE.
sst = struct.pack("<II", 3, 3) + struct.pack("<HB", 5, 0) + b"GSTIN"
sst += struct.pack("<HB", 10, 0) + b"ABCDE"
continue1 = b"\x01" + wide("\u20b9" * 5) + struct.pack("<HBH", 3, 0x08, 1) + b"xyz" + b"\x00\x00"
continue2 = b"\x01\x00"
sheet8 = (bof8(0x0010)
          + b"".join(record(0x00FD, struct.pack("<HHHI", r, 0, 15, r)) for r in range(3))
          + record(0x0204, struct.pack("<HHH", 3, 1, 15) + struct.pack("<HB", 2, 1) + wide("\u0905\u0906"))
          + record(0x000A, b""))


def globals8(offset):
    out = bof8(0x0005) + record(0x0042, struct.pack("<H", 1200))
    out += b"".join(record(0x00E0, struct.pack("<HH", 0, 0) + b"\0" * 16) for _ in range(16))
    out += record(0x0085, struct.pack("<IBB", offset, 0, 0) + struct.pack("<BB", 4, 0) + b"Data")
    out += record(0x00FC, sst) + record(0x003C, continue1) + record(0x003C, continue2)
    return out + record(0x000A, b"")


compound_file("sst_continue.xls", "Workbook", globals8(len(globals8(0))) + sheet8)
