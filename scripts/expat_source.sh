#!/usr/bin/env bash
# Fetches and unpacks the source of Debian's expat package for the targets
# that build expat themselves (Windows, WebAssembly), so that every target
# parses with the same expat as the Linux build.
#
# Usage: scripts/expat_source.sh [OUT]   (OUT defaults to build/expat-source)
# Prints expat's own source folder on its last line (the one with
# CMakeLists.txt and lib/expat.h, inside the unpacked package). Safe to run again: an unpacked source of
# the wanted version is reused.
#
# The source entries are derived from the machine's own apt sources (each
# "deb" entry gives a "deb-src" one) in a private apt state under OUT, so the
# system's configuration is left alone. The version wanted is the installed
# libexpat1-dev's. When the package registry does not serve that source, the
# nearest fixed source is taken instead: Debian's 2.5.0-1+deb12u3, the first
# bookworm update with re-parse deferral, fetched from the same security suite
# and checked against the digest below (dpkg-source then checks the tarballs
# against the digests the .dsc lists).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/expat-source}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

fallback_version="2.5.0-1+deb12u3"
fallback_dsc_sha256="67388db2780dbb8f10cd2d5ace402b655272649dc345825fdc50612007af78d9"

apt_dir="$out/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
: >"$apt_dir/sources.list"
# One-line sources.
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.list; do
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
# deb822 sources: "Types: deb" becomes "Types: deb-src".
for f in /etc/apt/sources.list.d/*.sources; do
  sed -e 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
shopt -u nullglob

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=1"
)

if ! command -v dpkg-source >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq dpkg-dev >&2
fi

want="$(dpkg-query -W -f='${Version}' libexpat1-dev 2>/dev/null || true)"
if [ -z "$want" ]; then
  echo "expat_source: libexpat1-dev is not installed (run scripts/install_dependencies.sh)" >&2
  exit 1
fi

unpacked() { # version -> folder
  echo "$out/expat-${1//[^A-Za-z0-9.+-]/_}"
}

for v in "$want" "$fallback_version"; do
  if [ -f "$(unpacked "$v")/DEBIAN_VERSION" ]; then
    echo "$(unpacked "$v")/expat"
    exit 0
  fi
done

echo "expat_source: reading the source lists" >&2
apt-get "${apt_opts[@]}" -qq update >&2

work="$out/download"
rm -rf "$work"
mkdir -p "$work"
version=""
if (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "expat=$want" >&2); then
  version="$want"
else
  echo "expat_source: the source of expat $want is not served here; taking $fallback_version" >&2
  rm -rf "$work"
  mkdir -p "$work"
  # The pool folder and the archive's address come from the source records of
  # the suite that carries the update.
  dir="$(apt-cache "${apt_opts[@]}" showsrc expat | awk '/^Version: /{v=$2} /^Directory: /{ if (v ~ /deb12u/) d=$2 } END{print d}')"
  uri=""
  for f in "$apt_dir/sources.list.d"/*.sources; do
    uri="$(awk '/^URIs:/{u=$2} /^Suites:/{ if ($0 ~ /-security/) print u }' "$f" | head -n1)"
    [ -n "$uri" ] && break
  done
  if [ -z "$uri" ]; then
    uri="$(awk '$0 ~ /-security/ {print $2; exit}' "$apt_dir/sources.list")"
  fi
  if [ -z "$uri" ] || [ -z "$dir" ]; then
    echo "expat_source: no security suite among the apt sources" >&2
    exit 1
  fi
  base="${uri%/}/$dir"
  dsc="expat_${fallback_version}.dsc"
  /usr/lib/apt/apt-helper "${apt_opts[@]}" download-file "$base/$dsc" "$work/$dsc" "SHA256:$fallback_dsc_sha256" >&2
  for file in $(awk '/^Checksums-Sha256:/{s=1; next} /^[^ ]/{s=0} s && NF==3 {print $1 ":" $3}' "$work/$dsc"); do
    /usr/lib/apt/apt-helper "${apt_opts[@]}" download-file "$base/${file#*:}" "$work/${file#*:}" "SHA256:${file%%:*}" >&2
  done
  version="$fallback_version"
fi

dest="$(unpacked "$version")"
rm -rf "$dest"
(cd "$work" && dpkg-source --no-check -x ./*.dsc "$dest" >&2)
if ! grep -q XML_SetReparseDeferralEnabled "$dest/expat/lib/expat.h"; then
  echo "expat_source: expat $version has no re-parse deferral" >&2
  exit 1
fi
echo "$version" >"$dest/DEBIAN_VERSION"
echo "$dest/expat"
