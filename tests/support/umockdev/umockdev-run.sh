#!/bin/sh
# Runs a test executable under the umockdev preload. The preload comes before
# the AddressSanitizer runtime in the library list, which ASan accepts only
# when told not to check the order.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export ASAN_OPTIONS
exec umockdev-wrapper "$@"
