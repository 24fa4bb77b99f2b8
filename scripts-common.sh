# Shared by run.sh and test.sh: installs what the build needs (Debian 12, as root) and configures.
set -euo pipefail
VELQO_PACKAGES=(cmake ninja-build g++ ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev libgl-dev
  libgtest-dev libgmock-dev unrtf hershey-fonts-data
  fonts-liberation2 fonts-dejavu-core poppler-utils sqlite3 libreoffice-writer-nogui
  hp2xx python3-ezdxf librecad socat)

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

velqo_jobs() { echo "${VELQO_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
