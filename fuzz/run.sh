#!/bin/sh
# Builds the fuzz targets when needed and fuzzes each for its share of a bounded time, starting
# from a copy of its seed corpus so that the repository stays as it is. Exits non-zero when
# libFuzzer finds a crash, a failed check, a leak or a timeout in any of them; the input that
# did it goes to build-fuzz/artifacts/, named after the target.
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

# target, seed corpus, dictionary, longest input
targets="lorimand_fuzz corpus lorimand.dict 8192
lorimand_keys_fuzz keys_corpus keys.dict 1024"
count=$(printf '%s\n' "$targets" | wc -l)
share=$((seconds / count))
[ "$share" -gt 0 ] || share=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/artifacts

status=0
while read -r target corpus dictionary longest; do
  mkdir "$work/$target"
  cp "fuzz/$corpus"/* "$work/$target"/
  echo "== $target for $share s"
  build-fuzz/fuzz/"$target" "$work/$target" \
    -dict="fuzz/$dictionary" \
    -max_total_time="$share" \
    -max_len="$longest" \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" \
    "$@" || { echo "$target failed; reproducer in build-fuzz/artifacts/" >&2; status=1; }
done <<TARGETS
$targets
TARGETS
exit "$status"
