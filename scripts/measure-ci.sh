#!/usr/bin/env bash
# Times a cold CI run: a fresh clone of HEAD in a temporary folder, built and
# tested by .ci/run on the given cores without the compiler cache. The split by
# step is printed at the end.
#   scripts/measure-ci.sh            two jobs on cores 0 and 1
#   CORES=0-3 JOBS=4 scripts/measure-ci.sh
set -euo pipefail
cores=${CORES:-0,1}
jobs=${JOBS:-2}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/kvl-measure.XXXXXX)
trap 'rm -rf "$work"' EXIT
git clone -q "$here" "$work/clone"
cd "$work/clone"
start=$(date +%s)
CCACHE_DISABLE=1 JOBS=$jobs taskset -c "$cores" bash .ci/run
echo "Whole run: $(( $(date +%s) - start )) s wall on cores $cores"
