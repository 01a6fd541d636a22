#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, make among them, so that a
# fresh Debian needs only bash, git and root or sudo. Says what it installs before sudo asks for a
# password, shows apt's progress, and is quiet when everything is already there.
#   tools/setup.sh
set -euo pipefail

PACKAGES=(
  build-essential make cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev
  libbox2d-dev librsvg2-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3 python3-aiosmtpd
  librsvg2-bin dpkg-dev file desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
echo "setup: installing these Debian packages: ${missing[*]}"
[ -n "$SUDO" ] && echo "setup: sudo may ask for your password"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
echo "setup: done"
