#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info; -Werror when CI is set).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVORIX_WERROR=$werror
cmake --build "$top/build" --parallel "$(nproc)"
