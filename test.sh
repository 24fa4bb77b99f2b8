#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs every test headless.
cd "$(dirname "$0")"
source ./scripts-common.sh
velqo_install
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Let clones in other folders (CI) reuse the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DVELQO_SANITIZE=ON -DVELQO_TESTS=ON
cmake --build build-test -j "$(velqo_jobs)"
cd build-test
ctest --output-on-failure -j "$(velqo_jobs)" --timeout 600
