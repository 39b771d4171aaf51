#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#   scripts/test.sh              release build with debug info, in build/
#   scripts/test.sh --sanitize   clang build with AddressSanitizer, UndefinedBehaviorSanitizer
#                                and the fuzz targets, in build-sanitize/
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=normal
case "${1:-}" in
  "") ;;
  --sanitize) mode=sanitize ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh"

jobs=$(nproc)
if [[ $mode == sanitize ]]; then
  build="$root/build-sanitize"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZSIEVE_SANITIZE=ON -DZSIEVE_BUILD_FUZZERS=ON
  # Any report ends the test that raised it, and so fails the run.
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:suppressions=$root/scripts/sanitizer/asan.supp"
  export LSAN_OPTIONS="suppressions=$root/scripts/sanitizer/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/sanitizer/ubsan.supp"
else
  build="$root/build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi

cmake --build "$build" --parallel "$jobs"

# One private session bus for the whole run; no test sees the desktop's bus.
dbus-run-session -- ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
