#!/usr/bin/env bash
# Sets up, builds and starts Zelto; arguments are passed to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$top/build/release" -DCMAKE_BUILD_TYPE=Release
exec "$top/build/release/bin/zelto" "$@"
