#!/usr/bin/env bash
# Makes the Debian package of a build into a folder of its own and tries it
# with install_test.sh; the test of the package in every test run.
#   tests/package/package_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  exit 1
}
debs=("$out"/vexlo_*.deb)
"$(dirname "$0")/install_test.sh" "${debs[0]}"
