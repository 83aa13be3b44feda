#!/usr/bin/env bash
# Runs the sheet benchmark and, on the same files, openpyxl in read-only mode
# (Debian's python3-openpyxl: apt-get install python3-openpyxl).
# Usage: bench/sheet/run_bench.sh [build dir=build] [rows=100000]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bench="${1:-build}/bench/sheet/sheet_bench"
rows="${2:-100000}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$bench" write "$rows" "$dir/built.xlsx" "$dir/portal.xlsx"
for file in "$dir/portal.xlsx" "$dir/built.xlsx"; do
  "$bench" read "$file"
  /usr/bin/python3 "$here/openpyxl_read.py" "$file"
done
