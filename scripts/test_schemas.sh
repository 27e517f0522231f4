#!/usr/bin/env bash
# Checks the published schemas against the checker built in the given folder:
# every format-2 fixture and example agrees with its XSD (a clean file
# validates, every refused attribute fails validation there too), and every
# JSON output of the end-to-end cases and of those checks validates against
# the JSON Schema of the report or of the version object.
# Usage: scripts/test_schemas.sh <build folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
cd "$root"
reports="$build/schema_reports"
rm -rf "$reports"
python3 tests/schemas/xsd_agreement.py "$build/KaveloXmlCheck" docs/schemas "$reports" \
  tests/cases/*/files/*.xml examples/*.xml tests/schemas/files/*.xml
python3 tests/schemas/json_outputs.py docs tests/cases "$reports"/*.json
