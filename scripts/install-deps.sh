#!/usr/bin/env bash
# Installs, with apt, only the Debian packages that are not yet installed.
set -euo pipefail

packages=(
  qt6-base-dev libpng-dev libjpeg-dev libtiff-dev zlib1g-dev fonts-liberation
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
