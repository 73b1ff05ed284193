#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need. Runs as root, or
# through sudo when not root. Non-interactive.
set -euo pipefail

PACKAGES=(
  g++ make cmake ninja-build
  flex bison
  nlohmann-json3-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  jq
  ca-certificates
)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
