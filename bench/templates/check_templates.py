#!/usr/bin/python3
"""Reads the template workbooks written by write_templates back through openpyxl and compares
them with their layouts: heading texts and positions, fills as RGB, fonts, alignment, wrap,
borders, widths, heights, merges and the selected cell. Prints one line per workbook."""
import sys
from pathlib import Path

import openpyxl
from openpyxl.cell.cell import MergedCell
from openpyxl.utils import get_column_letter, range_boundaries

PALE_GREEN, NAVY, PALE_CYAN = "FFD6F6D6", "FF000080", "FFCCFFFF"
WHITE, BLACK = "FFFFFFFF", "FF000000"
GREY, GREEN = "FFC0C0C0", "FF008000"


def tally(mark):
    m = mark
    return [m + "Supplier Name", m + "Supplier GSTIN", m + "Invoice No", m + "Invoice Date",
            "Total Invoice Value", "Place of Supply", "Status", m + "Total Taxable Amt",
            m + "Integrated Tax Value", "ITC Available Integrated Tax", m + "Central Tax Value",
            "ITC Available Central Tax", m + "State Tax Amount", "ITC Available State Tax",
            m + "CESS Amt", "ITC Available Cess"]


OWN = ["Documents Type", "GSTIN of Supplier", "Name of Supplier", "Invoice No", "Invoice Date",
       "Taxable Amt", "Integrated Tax", "Central Tax", "State/UT tax", "CESS Amt"]
PORTAL6 = ["GSTIN of Supplier", "Supplier", "Invoice/Note No", "Invoice Type", "Invoice/Note Date",
           "Invoice/Note Value", "Place of Supply", "Reverse Charges", "Rate", "Taxable Value",
           "Integrrated Tax", "Central Tax", "State/UT Tax", "CESS", "GSTR-1/5 Filing Status",
           "GSTR-1/5 Filing Date", "GSTR-1/5 Filing Period", "GSTR-3B Filing Status",
           "Amendment made, if any", "Tax Period in which Amended",
           "Effective date of cancellation"]
BAND5 = {"B": "Trade Legal Name of", "C": "Invoice Detail", "H": "Supply Attract",
         "K": "Tax Amount", "O": "Counter Party"}
TP1 = ["Date", "Particulars", "Section", "Party GSTIN/UIN", "Vch Type", "Vch No.", "Doc No.", "Doc",
       "Invoice Type", "Place of Supply", "Reverse Charge", "Taxable", "IGST", "CGST", "SGST",
       "Cess", "Taxable", "Invoice", "ITC", "Reason for ITC"]
TP2 = {"H": "Date", **{c: "Amount" for c in "KLMNOPQR"}, "S": "vailable", "T": "Unavailability"}

TALLY_LOOK = [("A1:P1", dict(fill=PALE_GREEN, font="Arial", size=9, bold=True, h="center",
                              v="center", wrap=True)), ("A2:P2", dict(fill=None, wrap=True))]
TALLY_WIDTHS = {"A": 30, "B": 20, "C": 20, "D": 15, **{c: 16 for c in "EFGHIJKLMNOP"}}

LAYOUTS = {
    "Tallyformat.xlsx": dict(
        texts={**{f"{get_column_letter(i + 1)}1": t for i, t in enumerate(tally("* "))}},
        widths=TALLY_WIDTHS, heights={1: 35}, merges=[], selected="A1", looks=TALLY_LOOK),
    "OlderTally.xlsx": dict(
        texts={**{f"{get_column_letter(i + 1)}1": t for i, t in enumerate(tally(""))}},
        widths=TALLY_WIDTHS, heights={1: 35}, merges=[], selected="A1", looks=TALLY_LOOK),
    "OwnRecord.xlsx": dict(
        texts={f"{get_column_letter(i + 1)}1": t for i, t in enumerate(OWN)},
        widths={"A": 10, "B": 20, "C": 25, "D": 20, **{c: 15 for c in "EFGHIJ"}}, heights={1: 35},
        merges=[], selected="A1",
        looks=[("A1:J1", dict(fill=PALE_CYAN, color=BLACK, font="Calibri", size=11, bold=True,
                              h="center", v="center", wrap=True)),
               ("A2:J2", dict(fill=None, wrap=True))]),
    "GovtPortal.xlsx": dict(
        texts={"A1": "Goods And Service Tax - GSTR2A",
               "A4": "Taxable inward supplies received from registered person",
               **{f"{c}5": t for c, t in BAND5.items()},
               **{f"{get_column_letter(i + 1)}6": t for i, t in enumerate(PORTAL6)}},
        widths={"A": 20, "B": 35, **{c: 20 for c in "CDEFG"}, **{c: 15 for c in "JKLMNOPQRSTU"}},
        heights={5: 25, 6: 35}, merges=["A1:O3", "A4:O4", "C5:F5", "K5:N5"], selected="A6",
        looks=[("A1:A1", dict(fill=NAVY, color=WHITE, font="Arial", size=22, bold=True, h="center",
                              v="center", wrap=False)),
               ("P1:U1", dict(fill=NAVY, wrap=False)),
               ("A4:A4", dict(fill=None, font="Arial", size=10, bold=True, h="center", v="center")),
               ("A5:P6", dict(fill=NAVY, color=WHITE, font="Arial", size=10, bold=True, h="center",
                              v="center", wrap=True)),
               ("Q5:U5", dict(fill=NAVY, color=WHITE, wrap=False)),
               ("Q6:U6", dict(fill=NAVY, color=WHITE, wrap=True))]),
    "TallyPrimeFormat.xlsx": dict(
        texts={**{f"{get_column_letter(i + 1)}1": t for i, t in enumerate(TP1)},
               **{f"{c}2": t for c, t in TP2.items()}},
        widths={"A": 15, "B": 25, "C": 10, "D": 17, "E": 12, "F": 12,
                **{c: 15 for c in "GHIJKLMNOPQR"}, "S": 17, "T": 17},
        heights={1: 17, 2: 17}, merges=[], selected="A1",
        looks=[("A1:T2", dict(fill=PALE_GREEN, font="Arial", size=10, bold=True, h="center",
                              v="center", wrap=True, border="thin"))]),
    "OlderOwnRecord.xlsx": dict(
        texts={f"{get_column_letter(i + 1)}1": t for i, t in enumerate(OWN)},
        widths={"A": 10, "B": 15, "C": 25, "D": 20, "E": 20}, heights={1: 35}, merges=[],
        selected="A1",
        looks=[("A1:J1", dict(fill=GREY, color=BLACK, font="Calibri", size=11, bold=True, h="left",
                              v="center", wrap=True))]),
    "OlderPortal.xlsx": dict(
        texts={"A1": "Goods And Service Tax - GSTR2A",
               "A4": "Taxable inward supplies received from registered person",
               **{f"{c}5": t for c, t in BAND5.items()},
               **{f"{get_column_letter(i + 1)}6": t
                  for i, t in enumerate(PORTAL6[:14] + ["Return Status", "Documents Type"])}},
        widths={"A": 20, "B": 35, "C": 20}, heights={5: 35, 6: 35},
        merges=["A1:O3", "A4:O4", "C5:F5", "K5:N5"], selected="A1",
        looks=[("A6:C6", dict(fill=GREEN, color=WHITE, h="left", wrap=True)),
               ("D6:D6", dict(fill=NAVY)), ("F6:H6", dict(fill=NAVY)), ("O6:O6", dict(fill=NAVY))]),
}


def rgb(colour):
    return colour.rgb if colour is not None and colour.type == "rgb" else None


def check(path, layout):
    problems = []
    book = openpyxl.load_workbook(path)
    if book.sheetnames != ["Sheet1"]:
        problems.append(f"sheets {book.sheetnames}")
    ws = book["Sheet1"]
    found = {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}
    if found != layout["texts"]:
        problems.append(f"texts differ: {set(found.items()) ^ set(layout['texts'].items())}")
    widths = {k: round(v.width - 0.7109375, 4) for k, v in ws.column_dimensions.items()
              if v.customWidth}
    if widths != layout["widths"]:
        problems.append(f"widths {widths}")
    heights = {k: v.height for k, v in ws.row_dimensions.items() if v.height is not None}
    if heights != layout["heights"]:
        problems.append(f"heights {heights}")
    merges = sorted(str(r) for r in ws.merged_cells.ranges)
    if merges != sorted(layout["merges"]):
        problems.append(f"merges {merges}")
    if ws.sheet_view.selection[0].activeCell != layout["selected"]:
        problems.append(f"selected {ws.sheet_view.selection[0].activeCell}")
    for rng, want in layout["looks"]:
        c1, r1, c2, r2 = range_boundaries(rng)
        for row in ws.iter_rows(min_row=r1, max_row=r2, min_col=c1, max_col=c2):
            for c in row:
                if isinstance(c, MergedCell):  # openpyxl keeps only the anchor's style
                    continue
                got = dict(fill=rgb(c.fill.fgColor) if c.fill.fill_type == "solid" else None,
                           color=rgb(c.font.color), font=c.font.name, size=c.font.sz,
                           bold=bool(c.font.b), h=c.alignment.horizontal, v=c.alignment.vertical,
                           wrap=bool(c.alignment.wrap_text), border=c.border.left.style)
                bad = {k: (got[k], v) for k, v in want.items() if got[k] != v}
                if bad:
                    problems.append(f"{c.coordinate} {bad}")
    return problems


def main(folder):
    failed = False
    for name, layout in LAYOUTS.items():
        problems = check(Path(folder) / name, layout)
        failed |= bool(problems)
        print(f"{name}: {'ok' if not problems else '; '.join(problems[:6])}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
