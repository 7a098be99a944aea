#!/usr/bin/env bash
# Fuzzes the host's parsers of outside input (the release manifest, the page's bridge
# messages) with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, each for a
# bounded time. Not part of scripts/test: run it by hand, like the benchmarks.
#
#   bench/fuzz-host-parsers.sh [seconds per target, default 60]
#
# Needs clang with libFuzzer (Debian: apt-get install -y clang libclang-rt-14-dev).
# Builds in build-fuzz/ (NESTWICK_FUZZ_BUILD_DIR overrides); findings are written there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build_dir="${NESTWICK_FUZZ_BUILD_DIR:-build-fuzz}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (apt-get install -y clang libclang-rt-14-dev)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNESTWICK_BUILD_FUZZ=ON \
  -DNESTWICK_BUILD_APP=OFF -DNESTWICK_BUILD_TESTS=OFF -DNESTWICK_BUILD_BENCH=OFF >/dev/null
if ! grep -q '^NESTWICK_HAS_LIBFUZZER:INTERNAL=1' "$build_dir/CMakeCache.txt"; then
  echo "fuzz: clang here has no libFuzzer (apt-get install -y libclang-rt-14-dev)" >&2
  exit 1
fi
targets=(manifest bridge_message)
cmake --build "$build_dir" -j2 --target "${targets[@]/#/nestwick_fuzz_}"

failed=0
for target in "${targets[@]}"; do
  corpus="$build_dir/fuzz/corpus-$target"
  findings="$build_dir/fuzz/findings-$target"
  mkdir -p "$corpus" "$findings"
  cp -n fuzz/seeds/"$target"/* "$corpus"/
  echo "fuzz: $target for ${seconds}s"
  # Inputs up to a little over the 1 MiB limits, so that the size checks are crossed too.
  if ! "$build_dir/fuzz/nestwick_fuzz_$target" -max_total_time="$seconds" -max_len=1100000 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" 2>"$build_dir/fuzz/$target.log"; then
    failed=1
    echo "fuzz: $target found a failure; see $build_dir/fuzz/$target.log and $findings/"
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build_dir/fuzz/$target.log" | sed "s/^/fuzz: $target /" || true
done
exit "$failed"
