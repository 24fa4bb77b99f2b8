#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer with AddressSanitizer and UBSan) into build-fuzz/ and runs each
# for a bounded time on a working copy of its kept inputs. Every input that crashes or hangs a target is
# copied into tests/fuzz/corpus/<target>/, where ./test.sh replays it (FuzzReplay.*) from then on.
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_TARGETS   targets to run (default: all of them)
#   VELQO_JOBS     parallel build jobs
set -euo pipefail
cd "$(dirname "$0")/../.."
source ./scripts-common.sh
velqo_install
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-$VELQO_FUZZ_TARGETS}
declare -A corpus=()
while read -r t folder; do corpus[$t]=$folder; done < <(velqo_fuzz_list)
velqo_fuzz_build $targets

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in $targets; do
  kept="tests/fuzz/corpus/${corpus[$t]}"
  work="build-fuzz/corpus/$t"
  found="build-fuzz/found/$t"
  mkdir -p "$work" "$found"
  cp -n "$kept"/* "$work"/ 2>/dev/null || true
  echo "== $t: $seconds s"
  if ! ./build-fuzz/bin/fuzz_$t "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$found/" -print_final_stats=1; then
    status=1
  fi
  for f in "$found"/crash-* "$found"/timeout-* "$found"/oom-* "$found"/slow-unit-*; do
    [ -e "$f" ] || continue
    cp "$f" "$kept/$(basename "$f")"
    echo "kept $kept/$(basename "$f")"
  done
done
exit $status
