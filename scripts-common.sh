# Shared by run.sh and test.sh: installs what the build needs (Debian 12, as root) and configures.
set -euo pipefail
VELQO_PACKAGES=(cmake ninja-build g++ ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-serialport-dev libgl-dev
  libgtest-dev libgmock-dev unrtf hershey-fonts-data
  fontconfig fonts-liberation2 fonts-dejavu-core poppler-utils sqlite3 libreoffice-writer-nogui
  hp2xx python3-ezdxf librecad socat clang libclang-rt-dev)

velqo_install() {
  local missing=()
  for p in "${VELQO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
      echo "error: packages missing (${missing[*]}) and not running as root to install them" >&2
      exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# Each step names itself; a command that fails stops the script (set -e) with an error naming the step.
velqo_step() {
  VELQO_STEP=$1
  echo "== $1"
}
velqo_stop_on_error() {
  VELQO_STEP=${VELQO_STEP:-starting}
  trap "echo \"error: $1 stopped: \$VELQO_STEP failed (exit \$?)\" >&2" ERR
}

velqo_jobs() { echo "${VELQO_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# The compiler cache, shared by clones in other folders (CI's).
velqo_ccache() {
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
}

# The fuzz targets, each with the folder of its kept inputs (tests/fuzz/targets.def lists them).
velqo_fuzz_list() {
  sed -n 's/^VELQO_FUZZ_TARGET(\([A-Za-z0-9]*\), *\([a-z0-9]*\))$/\1 \2/p' \
    "$(dirname "${BASH_SOURCE[0]}")/tests/fuzz/targets.def"
}
VELQO_FUZZ_TARGETS=$(velqo_fuzz_list | cut -d' ' -f1 | tr '\n' ' ')

# Builds the named fuzz targets (all without a name) with clang, libFuzzer, AddressSanitizer and UBSan into
# build-fuzz/.
velqo_fuzz_build() {
  command -v clang++ >/dev/null || { echo "clang++ is needed (Debian package clang)" >&2; exit 1; }
  velqo_ccache
  local flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow"
  flags+=" -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer -g1 -O1"
  local san="-fsanitize=address,undefined,float-cast-overflow"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG="" -DCMAKE_EXE_LINKER_FLAGS="$san" \
    -DCMAKE_SHARED_LINKER_FLAGS="$san" -DVELQO_TESTS=OFF -DVELQO_FUZZ=ON
  local targets=()
  for t in ${*:-$VELQO_FUZZ_TARGETS}; do targets+=("fuzz_$t"); done
  cmake --build build-fuzz -j "$(velqo_jobs)" --target "${targets[@]}"
}
