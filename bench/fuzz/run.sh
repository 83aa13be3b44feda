#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UBSan, libFuzzer) and runs each for a
# given time over the committed seeds in corpus/ (written by fuzz_make_seeds, the xls ones copies
# of the test fixtures); findings land in findings/<target>/.
# Usage: bench/fuzz/run.sh [seconds per target=600] [jobs per target=1] [targets...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
seconds="${1:-600}"
jobs="${2:-1}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(xlsx sheet_xml parallel_sheet xls csv dbf dbf_write)
build="${FUZZ_BUILD:-$top/build-fuzz}"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHALVORIX_FUZZ=ON -DHALVORIX_ASAN=ON >/dev/null
cmake --build "$build" --target $(printf 'fuzz_%s ' "${targets[@]}")
seeds="$here/corpus"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for t in "${targets[@]}"; do
  work="$build/fuzz-corpus/$t"
  findings="$here/findings/$t"
  mkdir -p "$work" "$findings"
  dict=()
  case "$t" in xlsx | sheet_xml | parallel_sheet) dict=(-dict="$here/xml.dict") ;; esac
  seedDir="$t"
  [ "$t" = parallel_sheet ] && seedDir=sheet_xml  # the same sheet XML, read two ways
  [ "$t" = dbf_write ] && seedDir=dbf             # the same tables, written to
  (cd "$findings" && "$build/bench/fuzz/fuzz_$t" "${dict[@]}" -max_total_time="$seconds" \
    -jobs="$jobs" -workers="$jobs" -rss_limit_mb=2048 -timeout=10 -max_len=1048576 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$seeds/$seedDir" \
    >"$findings/log.txt" 2>&1) &
done
wait
for t in "${targets[@]}"; do
  echo "== $t"
  grep -hE "stat::number_of_executed_units|SUMMARY|ERROR: libFuzzer" "$here/findings/$t"/*.txt \
    "$here/findings/$t"/fuzz-*.log 2>/dev/null | sort | uniq -c || true
done
