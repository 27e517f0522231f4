#!/usr/bin/env bash
# Installs what the converter's test leg reads its outputs back with, when it
# is missing: Debian's JUnit reader and pre-commit, node and npm, and the
# SARIF validator from the npm registry into build/npm (never globally).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
validator_version=5.7.0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
missing=()
for p in python3-junitparser pre-commit; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# A node that brings its own npm is used as it is.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

npm_dir="$root/build/npm"
package="$npm_dir/node_modules/@microsoft/sarif-multitool/package.json"
if ! grep -q "\"version\": \"$validator_version\"" "$package" 2>/dev/null; then
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error "@microsoft/sarif-multitool@$validator_version"
fi
# Newer npm versions skip the package's own install step that makes the tool executable.
chmod u+x "$npm_dir"/node_modules/@microsoft/sarif-multitool-*/Sarif.Multitool 2>/dev/null || true
