#!/bin/sh
# Runs a test binary with all its cases in one process, in a runtime folder of
# its own (removed again at the end): CTest runs each case in a process of its
# own as well, and a case that leaves the process changed for the next one
# fails only here.
#
#     run-whole.sh [WRAPPER ...] BINARY
set -u
runtime=$(mktemp -d "${TMPDIR:-/tmp}/kv-whole.XXXXXX") || exit 1
chmod 700 "$runtime"
trap 'rm -rf -- "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime "$@"
