#!/usr/bin/env bash
# The data formatter on a small file: --check finds it out of style, the
# formatter writes exactly the expected text, and that text then passes.
# Usage: check.sh FORMATTER FIXTURE_FOLDER WORK_FOLDER
set -euo pipefail
formatter=$1 fixtures=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
cp "$fixtures/unformatted/input.json" "$work/data.json"
rc=0
"$formatter" --check "$work/data.json" >/dev/null || rc=$?
[ "$rc" -eq 1 ] || { echo "FAIL: --check gave $rc on an unformatted file, not 1" >&2; exit 1; }
cmp -s "$work/data.json" "$fixtures/unformatted/input.json" || { echo "FAIL: --check changed the file" >&2; exit 1; }
"$formatter" "$work/data.json" >/dev/null
diff -u "$fixtures/formatted.json" "$work/data.json" || { echo "FAIL: not the expected style" >&2; exit 1; }
"$formatter" --check "$work/data.json" >/dev/null || { echo "FAIL: formatted output fails --check" >&2; exit 1; }
echo "ok"
