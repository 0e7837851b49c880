#!/usr/bin/env bash
# Installs the packages that building and testing need (those missing), builds everything in
# build-test/ (Debug, AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
# Extra arguments go to ctest, e.g. -L e2e.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh test

# GUI tests draw on Qt's offscreen platform; the end-to-end tests start their own Xvfb and ask
# for xcb. Set for the build too: test discovery runs the test programs.
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1

jobs=${JOBS:-$(nproc)}
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKANVELA_SANITIZE=ON -DKANVELA_WERROR=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure --no-tests=error -j "$jobs" "$@"
