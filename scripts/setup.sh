#!/usr/bin/env bash
# Installs the Debian packages a build needs, and only those that are missing (fast when all are there).
# With no argument: what `make play` needs. --test adds the test and bench tools, --fuzz the fuzz compiler.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libepoxy-dev libegl-dev libgles-dev libgl-dev
  libegl-mesa0 libgl1-mesa-dri libfontconfig-dev fonts-noto-core fonts-noto-cjk libthai-dev
  libharfbuzz-dev libfreetype-dev libpng-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev librsvg2-bin
  libcurl4-openssl-dev libcurl4
)
case "${1:-}" in
  --test) PACKAGES+=(git sqlite3 python3 libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
    libcpp-httplib-dev) ;;
  --fuzz) PACKAGES+=(clang-16 libclang-rt-16-dev) ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi
echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
