#!/usr/bin/python3
"""The invoice flow done the usual way in Python, as the comparison for bench_workbooks: read the
portal statement and the own-record purchase workbook with pandas (openpyxl), pair them by GSTIN
and invoice key, compute the differences and comments, and write the same ten sheets with
xlsxwriter (titles, bands, headings, widths, panes, totals rows).

    flow_pandas.py PORTAL.xlsx BOOKS.xlsx OUT.xlsx
"""
import re
import sys
import time

import numpy as np
import pandas as pd

AMOUNTS = ["tax", "igst", "cgst", "sgst", "cess"]
NOT_IN_PORTAL = "Invoice not available in GSTR-2B"
NOT_IN_BOOKS = "Invoice not available in Books Record"
DIFFERENCES = ["Difference in Taxable Amount", "Difference in IGST Amount",
               "Difference in CGST/SGST Amount", "Difference in SGST/CGST Amount",
               "Difference in CESS Amount"]


def key(number):
    text = re.sub(r"(FY)?20\d\d-(20)?\d\d", "", str(number))
    digits = re.sub(r"[^0-9]", "", text)
    return int(digits) if digits else 0


def load(portal_path, books_path):
    portal = pd.read_excel(portal_path, sheet_name=3, header=None, skiprows=6, dtype=object,
                           engine="openpyxl")
    portal = portal.iloc[:, [0, 1, 2, 4, 7, 9, 10, 11, 12, 13, 14, 15]]
    portal.columns = ["gstin", "supp", "invno", "date", "rev"] + AMOUNTS + ["sta", "filedt"]
    portal["date"] = pd.to_datetime(portal["date"]).dt.strftime("%d-%m-%Y")
    books = pd.read_excel(books_path, sheet_name=0, header=0, dtype=object, engine="openpyxl")
    books = books.iloc[:, 1:11]
    books.columns = ["to_gstin", "to_supp", "to_invno", "to_date"] + ["to_" + a for a in AMOUNTS] \
        + ["to_chk"]
    for frame, names in ((portal, AMOUNTS), (books, ["to_" + a for a in AMOUNTS])):
        for n in names:
            frame[n] = pd.to_numeric(frame[n]).fillna(0).round(2)
    portal["bill1"] = portal["invno"].map(key)
    books["to_bill1"] = books["to_invno"].map(key)
    return portal, books


def reconcile(portal, books):
    r = portal.merge(books, how="outer", left_on=["gstin", "bill1"],
                     right_on=["to_gstin", "to_bill1"], indicator=True)
    r["gstin"] = r["gstin"].fillna(r["to_gstin"])
    r["supp"] = r["supp"].fillna(r["to_supp"])
    for a in AMOUNTS:
        r[a] = r[a].fillna(0)
        r["to_" + a] = r["to_" + a].fillna(0)
        r["dif_" + a] = (r["to_" + a].round(0) - r[a].round(0)).abs()
    com = np.full(len(r), "Matched", dtype=object)
    for a, text in zip(AMOUNTS, DIFFERENCES):
        com = np.where(r["dif_" + a] > 0, text, com)
    com = np.where(r["_merge"] == "left_only", NOT_IN_BOOKS, com)
    com = np.where(r["_merge"] == "right_only", NOT_IN_PORTAL, com)
    com = np.where(r["rev"].isin(["Y", "y"]), "Reverse Charges", com)
    r["com"] = com
    return r.sort_values("gstin", kind="stable").reset_index(drop=True)


DETAIL = ["gstin", "supp", "to_invno", "invno", "to_date", "date"] + \
    [c for a in AMOUNTS for c in ("to_" + a, a)] + ["dif_" + a for a in AMOUNTS] + \
    ["sta", "filedt", "com"]
HEADINGS = ["GSTIN of Supplier", "Supplier Name"] + ["Books Record", "Govt. Portal"] + \
    ["Books Record", "Govt. Record"] + ["Books Record", "Govt.Record"] * 5 + \
    ["Taxable Amount", "IGST Amount", "CGST Amount", "SGST Amount", "CESS Amount",
     "GSTR-1/5 Filing Status", "GSTR-1/5 Filing Date", "Result"]


def detail_sheet(writer, name, title, rows, f):
    rows[DETAIL].to_excel(writer, sheet_name=name, startrow=6, header=False, index=False)
    ws = writer.sheets[name]
    ws.write("A3", title, f["title"])
    for first, last, text in (("C5", "D5", "Invoice No."), ("E5", "F5", "Invoice Date"),
                              ("G5", "H5", "Taxable Value"), ("I5", "J5", "IGST"),
                              ("K5", "L5", "CGST"), ("M5", "N5", "SGST"), ("O5", "P5", "CESS"),
                              ("Q5", "U5", "Differece between Govt Portal Data and Client "
                                           "(Books) Data")):
        ws.merge_range(first + ":" + last, text, f["band"])
    ws.write_row(5, 0, HEADINGS, f["heading"])
    ws.set_row(5, 45)
    ws.set_column("A:A", 20)
    ws.set_column("B:B", 30)
    ws.set_column("C:D", 20)
    ws.set_column("E:W", 12)
    ws.set_column("X:X", 45)
    ws.freeze_panes("E7")
    if len(rows) > 2:
        at = 6 + len(rows) + 2
        ws.write(at, 5, "Total : ", f["total"])
        sums = rows[DETAIL[6:21]].sum()
        ws.write_row(at, 6, sums.tolist(), f["total"])


def write(r, portal, books, path):
    with pd.ExcelWriter(path, engine="xlsxwriter") as writer:
        wb = writer.book
        f = {"title": wb.add_format({"bold": True, "font_name": "ARIAL", "font_size": 18,
                                     "font_color": "white", "bg_color": "#333399"}),
             "band": wb.add_format({"bold": True, "border": 1, "align": "center",
                                    "valign": "vcenter"}),
             "heading": wb.add_format({"bold": True, "border": 2, "align": "center",
                                       "valign": "vcenter", "text_wrap": True,
                                       "bg_color": "#DDDDDD", "font_size": 9}),
             "total": wb.add_format({"border": 1})}
        rev = r["rev"].isin(["Y", "y"])
        com = r["com"].str.strip()
        detail_sheet(writer, "Bulk Result", "Bulk Result Reconciliation - GSTR2A", r, f)
        detail_sheet(writer, "Reverse Charge", "Reverse Charge Reconciliation - GSTR2A", r[rev], f)
        detail_sheet(writer, "Matched", "Matched Reconciliation - GSTR2A",
                     r[com.isin(["Matched", "Minor Matched"])], f)
        detail_sheet(writer, "Mismathed", "Invoice Not Available on GSTR-2A/Books Record",
                     r[com.isin([NOT_IN_BOOKS, NOT_IN_PORTAL])], f)
        detail_sheet(writer, "Difference", "Invoice Amount Diffrence Reconciliation - GSTR2A",
                     r[com.isin(DIFFERENCES) & ~rev], f)
        detail_sheet(writer, "ITC Not Available", "GSTR-1 Submit But not Filed (ITC Not Available)",
                     r[r["filedt"].notna() & (r["filedt"].astype(str).str.strip() == "")], f)
        detail_sheet(writer, "Alteration", "Invoice Alteration Books Record",
                     r[r["to_chk"] == "ALTER"], f)
        counts = {"MISTAX": DIFFERENCES[0], "MISIGST": DIFFERENCES[1], "MISCGST": DIFFERENCES[2],
                  "MISSGST": DIFFERENCES[3], "MISCESS": DIFFERENCES[4], "MISGPOR": NOT_IN_PORTAL,
                  "MISBOOK": NOT_IN_BOOKS, "MATCHED": "Matched", "MISREV": "Reverse Charges"}
        g = r.assign(**{k: (com.str.upper() == v.upper()).astype(int) for k, v in counts.items()})
        summary = g.groupby("gstin", sort=True).agg(
            supp=("supp", "first"), CNT=("com", "size"),
            **{c: (c, "sum") for a in AMOUNTS for c in ("to_" + a, a)},
            **{"dif_" + a: ("dif_" + a, "sum") for a in AMOUNTS},
            **{k: (k, "sum") for k in counts}).reset_index()
        summary.to_excel(writer, sheet_name="Party Wise Summary", startrow=6, header=False,
                         index=False)
        ps = writer.sheets["Party Wise Summary"]
        ps.merge_range("A3:AA3", "Party Wise Summary of Reconciliation between Our Records and "
                                 "GSTR2A", f["title"])
        ps.write_row(5, 0, list(summary.columns), f["heading"])
        ps.freeze_panes("C5")
        ts = wb.add_worksheet("Total Summary")
        ts.write("A3", "Bulk Result Summary Report - GSTR2A", f["title"])
        ts.write_row(5, 0, ["As per Books Record"] + [books["to_" + a].sum() for a in AMOUNTS])
        ts.write_row(6, 0, ["As per Govt. Portal"] + [portal[a].sum() for a in AMOUNTS])
        row = 10
        for title, mask in (("Matched Summary Reports", com == "Matched"),
                            ("Invoice Not Available on GSTR-2A/Books Record",
                             com.isin([NOT_IN_BOOKS, NOT_IN_PORTAL])),
                            ("Invoice Amount Difference Summary Reports",
                             ~com.isin(["Matched", NOT_IN_BOOKS, NOT_IN_PORTAL]) & ~rev)):
            ts.write(row, 0, title, f["title"])
            groups = r[mask].groupby(com[mask])[DETAIL[6:16]].sum()
            for i, (name, values) in enumerate(groups.iterrows()):
                ts.write_row(row + 3 + i, 0, [name] + values.tolist())
            row += 3 + len(groups) + 5
        wb.add_worksheet("Duplicate Record").write("A3", "Report Duplicate Record", f["title"])


def main():
    portal_path, books_path, out = sys.argv[1:4]
    start = time.perf_counter()
    portal, books = load(portal_path, books_path)
    loaded = time.perf_counter()
    r = reconcile(portal, books)
    matched = time.perf_counter()
    write(r, portal, books, out)
    done = time.perf_counter()
    print(f"pandas read   {loaded - start:8.3f} s  ({len(portal)} invoices, {len(books)} rows)")
    print(f"pandas match  {matched - loaded:8.3f} s  ({len(r)} result rows)")
    print(f"pandas write  {done - matched:8.3f} s")
    print(f"pandas flow   {done - start:8.3f} s")


if __name__ == "__main__":
    main()
