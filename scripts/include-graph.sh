#!/usr/bin/env bash
# Prints which of the game's folders include which (the include-wall scan's graph mode): every
# directed pair "a -> b" with its number of includes, the count of pairs against all there could
# be, and the pairs that include each other. Reads game/ of this checkout, or the game folder
# named on the command line (the game/ of another checkout, to compare).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-$here/game}"
exec cmake -DFLOOR=game -DROOT="$root" -DGRAPH=ON -P "$here/cmake/IncludeWallScan.cmake" 2>&1
