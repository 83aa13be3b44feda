#!/usr/bin/python3
"""Writes portal_b2b.xls, the BIFF8 fixture of the sheet reader tests (python3-xlwt).

Its twin is built by the tests themselves with libxlsxwriter: same cells, same sheets.
"""
import datetime
import xlwt

book = xlwt.Workbook(encoding="utf-8")
readme = book.add_sheet("Read me")
readme.write(1, 1, "Taxpayer's GSTIN")
readme.write(1, 2, "27AAACR5055K1Z7")
b2b = book.add_sheet("B2B")
date_style = xlwt.easyxf(num_format_str="DD/MM/YYYY")
b2b.write(0, 0, "Goods and Services Tax - GSTR-2B")
b2b.write(5, 0, "GSTIN of supplier")
b2b.write(5, 5, "Invoice Value(\u20b9)")
rows = [
    ("29AABCT1332L1ZV", "Tata & Sons Pvt. Ltd.\u00a0", 123456789012345, datetime.date(2021, 4, 1), 1234.5),
    ("07AAACH7409R1Z0", "H\u00e9lios Traders", "INV/2023-24/00123", datetime.date(2024, 3, 31), 0.1),
]
for i, (gstin, name, invno, date, value) in enumerate(rows):
    r = 6 + i
    b2b.write(r, 0, gstin)
    b2b.write(r, 1, name)
    b2b.write(r, 2, invno)
    b2b.write(r, 4, date, date_style)
    b2b.write(r, 5, value)
b2b.write(9, 3, True)
book.save("portal_b2b.xls")
