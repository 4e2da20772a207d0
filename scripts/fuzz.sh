#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time from the checked-in
# corpus. A crash or a broken invariant fails the run; what the fuzzer finds new stays in a
# scratch copy, so the checked-in corpus only grows by hand (with regression cases).
#   scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
VELTRIX_FUZZ_DEPS=1 scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts=build/fuzz-artifacts
mkdir -p "$artifacts"
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  cp -r "$corpus" "$scratch/$name"
  echo "== ${name}_fuzzer for ${seconds}s"
  # A target's dictionary, where it has one, teaches the fuzzer the input's separators and words.
  dict=()
  [[ -f "fuzz/$name.dict" ]] && dict=(-dict="fuzz/$name.dict")
  if ! "build/fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
      "${dict[@]}" -artifact_prefix="$artifacts/${name}-" "$scratch/$name" "$corpus" \
      >"$scratch/$name.log" 2>&1; then
    tail -n 40 "$scratch/$name.log"
    echo "${name}_fuzzer failed; the input is in $artifacts"
    exit 1
  fi
  tail -n 1 "$scratch/$name.log"
done
