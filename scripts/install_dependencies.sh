#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when they
# are missing. Safe to run again: it installs nothing that is already there.
# With "web": also what the browser build and its test need; with "windows":
# the cross compiler of the Windows build, wine, which runs its tests, and
# python3-markdown, which turns the problem reference into the zip's HTML page.
set -euo pipefail

# libxml2-utils (xmllint) and python3-jsonschema check the published schemas;
# clang with its runtimes (libFuzzer, the sanitizers) builds the fuzz target;
# time measures the peak memory of a check in tests/large_tokens.sh; lintian
# checks the Debian package in scripts/test_package.sh.
packages=(g++ cmake ninja-build libgtest-dev libexpat1-dev pkg-config nlohmann-json3-dev libxml2-utils python3-jsonschema
          clang libclang-rt-14-dev time lintian)
for group in "$@"; do
  case "$group" in
    web) packages+=(emscripten chromium chromium-driver python3-selenium) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev zip python3-markdown) ;;
    *) echo "install_dependencies: unknown group $group" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The checker reads long tokens in linear time only with an expat that has
# re-parse deferral (Debian's security updates of 2.5.0, 2.5.0-1+deb12u3 and
# later): an installed expat without it is upgraded, not kept.
expat_header=/usr/include/expat.h
upgrade=()
if [ -f "$expat_header" ] && ! grep -q XML_SetReparseDeferralEnabled "$expat_header"; then
  upgrade=(libexpat1 libexpat1-dev)
fi
[ ${#missing[@]} -eq 0 ] && [ ${#upgrade[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi
if [ ${#upgrade[@]} -gt 0 ]; then
  echo "Upgrading: ${upgrade[*]} (expat without re-parse deferral)"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --only-upgrade "${upgrade[@]}"
fi
if ! grep -q XML_SetReparseDeferralEnabled "$expat_header"; then
  echo "install_dependencies: the expat of the package sources, $(dpkg-query -W -f='${Version}' libexpat1-dev)," \
    "has no re-parse deferral (XML_SetReparseDeferralEnabled); add Debian's security updates to the apt sources" >&2
  exit 1
fi
