#!/bin/sh
# The whole invoice flow side by side: bench_workbooks (portal load, books load, matching,
# ten-sheet workbook) and flow_pandas.py on the same two workbooks, with the ratio of the totals.
#   compare.sh BUILD_DIR [invoices] [folder]
set -e
build=$1
n=${2:-100000}
folder=${3:-/tmp/hx_bench_workbooks}
mkdir -p "$folder"
ours=$("$build/bench/workbooks/bench_workbooks" "$n" "$folder")
echo "$ours"
theirs=$(/usr/bin/python3 "$(dirname "$0")/flow_pandas.py" "$folder/bench_gstr2b_$n.xlsx" \
  "$folder/bench_books_$n.xlsx" "$folder/pandas_reco.xlsx")
echo "$theirs"
a=$(echo "$ours" | awk '/^whole flow/ {print $3}')
b=$(echo "$theirs" | awk '/^pandas flow/ {print $3}')
echo "ratio (pandas / ours): $(echo "$b $a" | awk '{printf "%.1f", $1 / $2}')"
