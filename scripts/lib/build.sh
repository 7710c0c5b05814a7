# The one build that the tests and the fuzz harnesses share (sourced by
# scripts/test and scripts/fuzz): clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the libraries with libFuzzer's coverage hooks,
# optimised lightly (-O1) so that tests and fuzzing run at a useful speed,
# and line tables only, enough for the sanitizers' stack traces. The
# benchmarks are only compiled, plainly, to show that they still build.

# The build folder: $MV_BUILD_DIR, else build/test.
MV_BUILD=${MV_BUILD_DIR:-build/test}

# Configures the build folder; cmake says nothing unless something is wrong.
mv_configure() {
    cmake -S . -B "$MV_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DMV_FUZZ=ON -DMV_BUILD_TESTS=ON \
        -DMV_BUILD_BENCH=ON -DMV_BENCH_CHECK=ON >/dev/null
}

# Builds everything, or the targets named. Ninja prints what the compilers
# say (warnings, errors) and the failing command, not a line per step.
mv_build() {
    local targets=()
    (($# > 0)) && targets=(--target "$@")
    cmake --build "$MV_BUILD" "${targets[@]}" -- --quiet
}

# How the sanitizers report: leaks count, the first report stops the
# process, and the outside libraries' known reports are suppressed. The line
# tables name files relative to the source folder but place them in the
# build folder, where the compiler ran ("build/test/./core/..."): stripping
# that folder names each file from the source folder.
mv_sanitizer_environment() {
    local strip
    strip="strip_path_prefix=./$(realpath -m --relative-to="$PWD" "$MV_BUILD")/"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:$strip:${ASAN_OPTIONS:-}"
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0:$strip:${LSAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/sanitizers/ubsan.supp:$strip:${UBSAN_OPTIONS:-}"
    export MV_DISPLAY=headless
}

# Runs ctest with its arguments, printing the failures with their output
# and the summary, not a line for each passing test; then, last, each test
# case that failed and each fuzz input that failed its replay, by name (ctest
# itself names only the shard or the replay program).
mv_ctest() {
    ctest --test-dir "$MV_BUILD" --output-on-failure -j "$(nproc)" "$@" |
        awk '!/^ +Start +[0-9]+: / && !/ +Passed +[0-9.]+ sec$/ { print; fflush() }
             /^\[  FAILED  \] / && $4 ~ /\./ && !seen[$4]++ { cases[++n] = $4 }
             /^the input that was running: / && !seen[$0]++ { inputs[++m] = substr($0, 29) }
             END {
                 for (i = 1; i <= n; i++) print "failed test: " cases[i]
                 for (i = 1; i <= m; i++) print "failed fuzz input: " inputs[i]
             }'
}
