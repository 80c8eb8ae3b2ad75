#!/bin/sh
# Builds the fuzz target when needed and fuzzes for a bounded time, starting from a copy of the
# seed corpus so that the repository stays as it is. Exits non-zero when libFuzzer finds a crash,
# a failed check, a leak or a timeout; the input that did it goes to build-fuzz/artifacts/.
#   fuzz/run.sh [SECONDS] [extra libFuzzer options...]
set -eu

seconds=${1:-60}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work"/
mkdir -p build-fuzz/artifacts

status=0
build-fuzz/fuzz/lorimand_fuzz "$work" \
  -dict=fuzz/lorimand.dict \
  -max_total_time="$seconds" \
  -max_len=8192 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix=build-fuzz/artifacts/ \
  "$@" || status=$?

if [ "$status" -ne 0 ]; then
  echo "lorimand_fuzz failed (exit $status); reproducer in build-fuzz/artifacts/" >&2
fi
exit "$status"
