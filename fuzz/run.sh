#!/bin/sh
# Builds the fuzz targets when needed and fuzzes each for its share of a bounded time, starting
# from a copy of its seed corpus so that the repository stays as it is. Exits non-zero when
# libFuzzer finds a crash, a failed check, a leak or a timeout in any target; the input that did
# it goes to build-fuzz/artifacts/, named after the target.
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

# The targets share the time; each gets at least a second.
targets=3  # lorimand_fuzz, lorimand_keys_fuzz and lorimand_render_fuzz, below
share=$((seconds / targets))
[ "$share" -ge 1 ] || share=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/artifacts

status=0
# fuzz TARGET CORPUS [options...]
fuzz() {
  target=$1 corpus=$2
  shift 2
  mkdir -p "$work/$target"
  cp "$corpus"/* "$work/$target"/
  echo "== $target for $share s"
  result=0
  "build-fuzz/fuzz/$target" "$work/$target" \
    -max_total_time="$share" \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" \
    "$@" || result=$?
  if [ "$result" -ne 0 ]; then
    echo "$target failed (exit $result); reproducer in build-fuzz/artifacts/" >&2
    status=$result
  fi
}

fuzz lorimand_fuzz fuzz/corpus -dict=fuzz/lorimand.dict -max_len=8192 "$@"
fuzz lorimand_keys_fuzz fuzz/keys_corpus -dict=fuzz/keys.dict -max_len=1024 "$@"
fuzz lorimand_render_fuzz fuzz/render_corpus -max_len=4096 "$@"
exit "$status"
