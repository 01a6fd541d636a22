#!/usr/bin/env bash
# The README's commands for a machine that may not have make yet: installs what is missing
# (tools/setup.sh, make included), then runs make with the given targets.
#   bash tools/make.sh run | test | install | package | bench ...
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
exec make "$@"
