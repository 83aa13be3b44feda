#!/usr/bin/env bash
# Writes every template into a fresh folder, reads each back through openpyxl and converts each
# with LibreOffice headless (a broken package fails to load there). Needs python3-openpyxl and
# libreoffice-calc-nogui, which are not build dependencies. Run from the repository after a build.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d /tmp/halvorix_templates.XXXXXX)"
"$top/build/bench/templates/write_templates" "$out" >/dev/null
/usr/bin/python3 "$top/bench/templates/check_templates.py" "$out"
profile="$out/lo_profile"
for f in "$out"/*.xlsx; do
  name="$(basename "$f" .xlsx)"
  log="$(soffice -env:UserInstallation="file://$profile" --headless --convert-to csv \
         --outdir "$out/csv" "$f" 2>&1)"
  if [[ -s "$out/csv/$name.csv" ]] && ! grep -qi "error" <<<"$log"; then
    echo "LibreOffice $name: converted, first line: $(head -1 "$out/csv/$name.csv" | cut -c1-70)"
  else
    echo "LibreOffice $name: FAILED: $log"
  fi
done
echo "files in $out"
