#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the current folder (its working folder).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh"
exec "$top/build/app/halvorix" "$@"
