#!/usr/bin/env bash
# Installs what is missing, builds VELQO and starts it.
cd "$(dirname "$0")"
source ./scripts-common.sh
velqo_install
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQO_TESTS=OFF
cmake --build build -j "$(velqo_jobs)"
exec ./build/bin/VELQO "$@"
