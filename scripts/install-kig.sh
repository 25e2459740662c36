#!/usr/bin/env bash
# Installs Debian's kig, the peer program that `make bench` opens and saves
# the large drawing with, when it is not there. Only the benchmark needs it:
# when it cannot be had, this says so and ends without an error, and the
# table compares with the figures stored in scripts/bench-table.py.
set -uo pipefail

command -v kig >/dev/null 2>&1 && exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "bench: kig is not installed and there is no root to install it: the table uses kig's stored figures" >&2
    exit 0
  fi
  as_root=(sudo -n "${as_root[@]}")
fi
apt_opts=(-o DPkg::Lock::Timeout=300 -qq)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

install_kig() {
  "${as_root[@]}" apt-get "${apt_opts[@]}" install -y --no-install-recommends kig >"$log" 2>&1
}

echo "bench: installing kig, the peer program of the drawing-file row" >&2
# A machine whose package lists were never fetched knows no kig yet: fetch
# them once and try again.
if ! install_kig; then
  "${as_root[@]}" apt-get "${apt_opts[@]}" update >>"$log" 2>&1
  install_kig
fi
if ! command -v kig >/dev/null 2>&1; then
  tail -n 5 "$log" >&2
  echo "bench: kig could not be installed: the table uses kig's stored figures" >&2
fi
exit 0
