#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when they
# are missing. Safe to run again: it installs nothing that is already there.
# With "web": also what the browser build and its test need; with "windows":
# the cross compiler of the Windows build and wine, which runs its tests.
set -euo pipefail

# libxml2-utils (xmllint) and python3-jsonschema check the published schemas.
packages=(g++ cmake ninja-build libgtest-dev libexpat1-dev pkg-config nlohmann-json3-dev libxml2-utils python3-jsonschema)
for group in "$@"; do
  case "$group" in
    web) packages+=(emscripten chromium chromium-driver python3-selenium) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev zip) ;;
    *) echo "install_dependencies: unknown group $group" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
