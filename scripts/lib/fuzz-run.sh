# Fuzzes harnesses of the build $MV_BUILD at once (sourced by scripts/fuzz
# and scripts/test, after scripts/lib/build.sh and fuzz-verdict.sh).
#
#   mv_fuzz_run SECONDS [HARNESS...]    every harness of tests/fuzz when none is named
#
# Any crash, sanitizer report, leak, input slower than 1 s (run again alone
# to tell it from a busy machine), memory use above 2 GB or other early stop
# (a worker killed) fails the run; the input is left in <build>/artifacts/.
# Inputs that reach new code go to <build>/corpus/<harness>/, never into the
# tree. MV_FUZZ_JOBS sets the worker processes per harness (default: the
# cores shared among the harnesses); MV_FUZZ_FLAGS adds libFuzzer flags
# (-entropic=0 runs the page harness about a third faster).
mv_fuzz_run() {
    local seconds=$1
    shift
    local harnesses=("$@") source name
    if ((${#harnesses[@]} == 0)); then
        for source in tests/fuzz/*_fuzz.cpp; do
            name=$(basename "$source" _fuzz.cpp)
            harnesses+=("$name")
        done
    fi
    local jobs=${MV_FUZZ_JOBS:-$(($(nproc) / ${#harnesses[@]}))}
    ((jobs >= 1)) || jobs=1

    local artifacts=$MV_BUILD/artifacts logs=$MV_BUILD/logs corpus_root=tests/fuzz/corpus
    rm -rf "$artifacts"
    mkdir -p "$artifacts" "$logs"
    local parallel=() extra=()
    ((jobs > 1)) && parallel=("-fork=$jobs")
    read -ra extra <<<"${MV_FUZZ_FLAGS:-}"

    # libFuzzer's timeout handler can hang in the sanitizers' allocator when
    # the alarm meets an allocation; the whole process group of a harness
    # still running well after its time is killed, which fails its run.
    local deadline=$((seconds + 300))
    local pids=()
    for name in "${harnesses[@]}"; do
        mkdir -p "$MV_BUILD/corpus/$name"
        timeout --kill-after=10 "$deadline" "$MV_BUILD/tests/fuzz/fuzz_$name" "$MV_BUILD/corpus/$name" "$corpus_root/$name" \
            "${parallel[@]}" "${extra[@]}" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$artifacts/$name-" >"$logs/$name.log" 2>&1 &
        pids+=($!)
    done

    local passed=0 failed=0 i status
    for i in "${!harnesses[@]}"; do
        name=${harnesses[$i]}
        status=0
        wait "${pids[$i]}" || status=$?
        if fuzz_verdict "$name" "$status" "$MV_BUILD/tests/fuzz/fuzz_$name" "$logs/$name.log" "$artifacts" \
            "$seconds" $((jobs > 1)); then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
        fi
    done
    echo "fuzz: $passed passed, $failed failed"
    ((failed == 0))
}
