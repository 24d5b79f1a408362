#!/usr/bin/env bash
# ThreadSanitizer run of the tests that cross threads: storage (the file jobs and their worker
# threads, the preference store), the profile's saves and loads (worker writes polled by the
# main thread, kills, stops after every step), and the backend and account tests. Too slow for
# the CI budget, so a script of its own, in its own build folder (build/tsan).
# Usage: scripts/tsan.sh [extra gtest filter, e.g. 'FileJobs*']
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build/tsan
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOLLEY_SANITIZE=OFF -DVOLLEY_BUILD_TESTS=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
fi
cmake --build "$dir" -j 8 --target volley_tests volley

filter=${1:-'FilesTest*:FileJobsTest*:DataFolderTest*:PlayerPrefsTest*:ProfileFile*:DamagedFile*:SaveSafety*:CrashConsistency*:ProfileTest*:ProfileStartUp*:ProfileCommand*:BackendTest*:BackendHttp*:AuthTest*:AccountStartUp*:OnlineProfile*'}
# halt_on_error: the first race fails the run; second_deadlock_stack: both stacks of a lock cycle.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$dir/tests/volley_tests" --gtest_filter="$filter" --gtest_brief=1
echo "ThreadSanitizer: no data race in $filter"
