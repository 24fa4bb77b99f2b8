#!/usr/bin/env bash
# Installs what is missing, builds VELQO and starts it.
set -Eeuo pipefail
cd "$(dirname "$0")"
source ./scripts-common.sh
velqo_stop_on_error run.sh
velqo_step "installing the packages"
velqo_install
velqo_step "building VELQO (build)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQO_TESTS=OFF
cmake --build build -j "$(velqo_jobs)"
# Qt keeps its sockets in the session's runtime folder; without a desktop session (root on a console, say) there
# is none and Qt would make /tmp/runtime-<user> and say so. The program then gets one of its own in the build
# folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PWD/build/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
velqo_step "starting VELQO"
exec ./build/bin/VELQO "$@"
