#!/usr/bin/python3
"""Reads sheet 4 (B2B) of a workbook with openpyxl in read-only mode, every value to text."""
import sys
import time

import openpyxl

start = time.monotonic()
book = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)
rows = 0
chars = 0
for row in book.worksheets[3].iter_rows(values_only=True):
    rows += 1
    chars += sum(len(str(v)) for v in row if v is not None)
print(f"  openpyxl read-only, to text:      {time.monotonic() - start:.3f} s ({rows} rows)")
