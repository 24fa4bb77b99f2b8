#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, builds the fuzz targets with clang, and runs
# every test headless (the fuzz targets replay their kept inputs among them).
# A step that fails stops the script with an error naming it: the tests never run on an older build's executables.
set -Eeuo pipefail
cd "$(dirname "$0")"
source ./scripts-common.sh
velqo_stop_on_error test.sh
velqo_step "installing the packages"
velqo_install
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Let clones in other folders (CI) reuse the cache.
velqo_ccache
velqo_step "building the test build (build-test)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DVELQO_SANITIZE=ON -DVELQO_TESTS=ON -DVELQO_FUZZ_BIN="$PWD/build-fuzz/bin"
cmake --build build-test -j "$(velqo_jobs)"
velqo_step "building the fuzz targets (build-fuzz)"
velqo_fuzz_build
velqo_step "running the tests"
cd build-test
ctest --output-on-failure -j "$(velqo_jobs)" --timeout 600
