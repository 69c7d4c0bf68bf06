#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test; then builds
# everything again with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole suite, windows included, under them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DCHIPDEX_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCHIPDEX_SANITIZE=ON -DCHIPDEX_WERROR=ON -DCHIPDEX_BENCH=OFF
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
