# Fuzzes harnesses of the build $MV_BUILD at once (sourced by scripts/fuzz
# and scripts/test, after scripts/lib/build.sh and fuzz-verdict.sh).
#
#   mv_fuzz_run SECONDS [HARNESS...]    every harness of tests/fuzz when none is named
#
# Any crash, sanitizer report, leak, input slower than 1 s (run again alone
# to tell it from a busy machine: fuzzing goes on after one that is fast
# alone), memory use above 2 GB or other early stop (a worker killed) fails
# the run; the input is left in <build>/artifacts/ and named last.
# Inputs that reach new code go to <build>/corpus/<harness>/, never into the
# tree. MV_FUZZ_JOBS sets the worker processes per harness (default: the
# cores shared among the harnesses); MV_FUZZ_FLAGS adds libFuzzer flags
# (-entropic=0 runs the page harness about a third faster).

# How long a harness may run past its time before it is killed.
FUZZ_GRACE_SECONDS=300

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
    local flags=() extra=()
    ((jobs > 1)) && flags=("-fork=$jobs")
    read -ra extra <<<"${MV_FUZZ_FLAGS:-}"
    flags+=("${extra[@]}" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1)

    local pids=()
    for name in "${harnesses[@]}"; do
        mkdir -p "$MV_BUILD/corpus/$name"
        fuzz_share "$name" "$seconds" $((jobs > 1)) "$MV_BUILD/tests/fuzz/fuzz_$name" "$logs/$name.log" \
            "$artifacts" "$MV_BUILD/corpus/$name" "$corpus_root/$name" "${flags[@]}" \
            -artifact_prefix="$artifacts/$name-" &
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
    fuzz_name_findings "$artifacts"
    ((failed == 0))
}

# Fuzzes one harness for its share of the time, its output in LOG; the
# status is libFuzzer's, or 0 when the share ran out just after an input
# that was slow only under load.
#   fuzz_share NAME SECONDS FORKED HARNESS LOG ARTIFACTS LIBFUZZER-ARGUMENT...
# A single process stops at its first input slower than -timeout. Many
# harnesses fuzz at once, so a load spike can make any input slow: one that
# is fast on its own is set aside and fuzzing goes on for the rest of the
# share; one still slow on its own stops the harness, a finding. Fork mode
# goes on past timeouts by itself.
# libFuzzer's timeout handler can hang in the sanitizers' allocator when the
# alarm meets an allocation; the whole process group of a harness still
# running well after its time is killed, which fails its run.
# The log's last line says how long the harness fuzzed (FUZZ_RAN), for the
# verdict: a share that stopped early is not reported as the whole time.
fuzz_share() {
    local name=$1 seconds=$2 forked=$3 harness=$4 log=$5 artifacts=$6
    shift 6
    local start=$SECONDS left=$seconds status fuzzing ran=0
    : >"$log"
    while true; do
        status=0
        fuzzing=$SECONDS
        timeout --kill-after=10 $((left + FUZZ_GRACE_SECONDS)) "$harness" "$@" -max_total_time="$left" \
            >>"$log" 2>&1 || status=$?
        ran=$((ran + SECONDS - fuzzing))
        fuzz_share_goes_on "$name" "$status" "$forked" "$harness" "$log" "$artifacts" || break
        left=$((seconds - (SECONDS - start)))
        ((left > 0)) || { status=0 && break; }
        echo "$FUZZ_RESUMED" >>"$log"
    done
    echo "$FUZZ_RAN $ran s" >>"$log"
    return "$status"
}

# Whether a single process that stopped at a slow input may go on: every
# input it stopped at was fast on its own (each is then set aside).
#   fuzz_share_goes_on NAME STATUS FORKED HARNESS LOG ARTIFACTS
fuzz_share_goes_on() {
    local name=$1 status=$2 forked=$3 harness=$4 log=$5 artifacts=$6 input
    ((status == FUZZ_TIMEOUT_EXIT && !forked)) || return 1
    for input in "$artifacts/$name"-timeout-*; do
        [[ -e $input ]] || return 1
        fuzz_fast_alone "$harness" "$input" "$log" || return 1
        mv "$input" "$artifacts/unconfirmed-$(basename "$input")"
    done
}

# Names each input that failed a run, last, as the tests' failures are.
fuzz_name_findings() {
    local artifacts=$1 input
    for input in "$artifacts"/*; do
        [[ -e $input && $(basename "$input") != unconfirmed-* ]] && echo "failed fuzz input: $input"
    done
    return 0
}
