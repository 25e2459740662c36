#!/usr/bin/env bash
# Installs, with apt, only the Debian packages that are not yet installed.
set -euo pipefail

packages=(
  qt6-base-dev libpng-dev libjpeg-dev libtiff-dev zlib1g-dev fonts-liberation imagemagick ghostscript
  cmake ninja-build g++ pkg-config
  # The sanitizer build of the tests and the fuzz targets are compiled with clang, with its sanitizer runtimes.
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev ccache
  desktop-file-utils xdg-utils libglib2.0-bin xvfb xdotool openbox x11-utils fonts-dejavu-core qt6-svg-dev qt6-l10n-tools unrtf
  # The executor benchmark compares with Lua and with LuaJIT's interpreter when they are there; it skips
  # their rows without them.
  lua5.4 luajit
  # The external program console's program, tested once when it is there.
  maxima
  # Renders the metafiles that Save As writes, and writes metafiles of its own to import.
  inkscape
  # The file types (with their Greek names) that Qt's file dialog shows.
  shared-mime-info
  # The HTML reader that reads the exported web pages back in the tests.
  libxml2-utils
  # Counts the pages of the PDF files the print tests write.
  poppler-utils
  # The browser that opens the exported web pages, headless, in the tests.
  chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
# The environment goes through sudo as arguments, since sudo drops the
# caller's environment; apt waits for a lock held by another install
# instead of failing at once.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo "${as_root[@]}"); fi
apt_opts=(-o DPkg::Lock::Timeout=900 -qq)

# apt-get update takes the package lists' lock, which the timeout above does
# not cover on every apt version: while another apt holds a lock, wait and
# try again; any other failure ends the script at once.
apt_retrying() {
  local tries=0 log
  log=$(mktemp)
  until "${as_root[@]}" apt-get "${apt_opts[@]}" "$@" 2>"$log"; do
    cat "$log" >&2
    if ! grep -qiE 'could not get lock|unable to lock|is another process using it' "$log" ||
       [ "$tries" -ge 60 ]; then
      rm -f "$log"
      return 1
    fi
    tries=$((tries + 1))
    echo "Another package install holds the lock; trying again in 15 s" >&2
    sleep 15
  done
  cat "$log" >&2
  rm -f "$log"
}

apt_retrying update
apt_retrying install -y --no-install-recommends "${missing[@]}"
