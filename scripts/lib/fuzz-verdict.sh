# The verdict on one harness's fuzzing run, once it has ended (sourced by
# scripts/fuzz).

# libFuzzer's exit code when its last input ran past -timeout. Fork mode
# also ends with it when the last worker to stop had met a timeout, which
# it counts and goes on from; any other non-zero code means the run stopped
# (a crash, a sanitizer report, a worker killed).
FUZZ_TIMEOUT_EXIT=70

# The line a single process's log gets where fuzzing goes on in a new
# process, after an input that was slow only under load.
FUZZ_RESUMED="fuzz: going on after an input that was slow only under load"

# The line a share's log ends with: how long its harness fuzzed, in seconds
# ("fuzz: ran 12 s"), which is less than its time when it stopped early.
FUZZ_RAN="fuzz: ran"

# Seconds a harness may fall short of its time and still have run it all:
# libFuzzer looks at the clock once a second, and the share counts whole ones.
FUZZ_TIME_SLACK=2

# The seconds a share's log says its harness fuzzed; empty when it says none.
fuzz_ran_seconds() {
    local log=$1
    awk -v ran="$FUZZ_RAN" 'index($0, ran " ") == 1 { seconds = $3 } END { if (seconds != "") print seconds }' "$log"
}

# The executions a run's log reports. Fork mode totals them on its own
# progress lines ("#N: cov: ..."); the logs of inner processes it copies in
# after a failure have lines of their own ("#N<tab>NEW ...") that count only
# that process. A single process reports them in its final statistics, or
# on its last progress line when it stopped; a share that went on after a
# timeout adds up each process's.
# Fork mode is told by the log too: one worker asked for in MV_FUZZ_FLAGS
# (-fork=1) forks as well.
fuzz_runs() {
    local log=$1 forked=$2
    if ((forked)) || grep -q '^INFO: -fork=' "$log"; then
        grep -oE '^#[0-9]+: ' "$log" | tail -1 | grep -oE '[0-9]+' || true
        return 0
    fi
    awk -v resumed="$FUZZ_RESUMED" '
        $0 == resumed { total += last; last = 0; next }
        /^#[0-9]+\t/ { last = substr($1, 2) + 0 }
        /^stat::number_of_executed_units: +[0-9]+/ { last = $2 + 0 }
        END { if (total + last > 0) print total + last }' "$log"
}

# The fastest of up to three timed runs of one input on its own, in ms;
# fails when a run fails other than by being slow. libFuzzer's alarm looks
# once a second, so an input of up to 2 s can pass -timeout=1: the time it
# reports is what counts.
#   fuzz_fastest_ms HARNESS INPUT LOG
fuzz_fastest_ms() {
    local harness=$1 input=$2 log=$3 try rerun status ms fastest=""
    for try in 1 2 3; do
        status=0
        rerun=$(timeout --kill-after=5 60 "$harness" -timeout=2 -rss_limit_mb=2048 -detect_leaks=0 -artifact_prefix="${log%.log}-rerun-" "$input" 2>&1) || status=$?
        echo "$rerun" >>"$log"
        ((status == 0 || status == FUZZ_TIMEOUT_EXIT)) || return 1
        ms=$(grep -oE 'Executed .* in [0-9]+ ms' <<<"$rerun" | grep -oE '[0-9]+ ms$' | grep -oE '^[0-9]+' || true)
        [[ -n $ms ]] && { [[ -z $fastest ]] || ((ms < fastest)); } && fastest=$ms
        [[ -n $fastest ]] && ((fastest < 1000)) && break
    done
    echo "$fastest"
}

# Succeeds when an input that was slow under load runs in under 1 s on its
# own, with no other failure. It is timed without leak detection, which runs
# an input that allocates more than it frees (a cache filling) a second
# time, and then checked for leaks in a run of its own.
#   fuzz_fast_alone HARNESS INPUT LOG
fuzz_fast_alone() {
    local harness=$1 input=$2 log=$3 ms
    ms=$(fuzz_fastest_ms "$harness" "$input" "$log") && [[ -n $ms ]] && ((ms < 1000)) &&
        "$harness" -timeout=10 -rss_limit_mb=2048 "$input" >>"$log" 2>&1
}

# Prints the verdict and returns 0 when the run found nothing.
#   fuzz_verdict NAME STATUS HARNESS LOG ARTIFACTS SECONDS FORKED
fuzz_verdict() {
    local name=$1 status=$2 harness=$3 log=$4 artifacts=$5 seconds=$6 forked=$7
    local runs input cleared=0 found ran
    runs=$(fuzz_runs "$log" "$forked")
    # A timeout or slow input met while the machine was busy is run again on
    # its own: only one that is still slower than 1 s counts. Other work on
    # the machine only ever slows a run down, so it gets three tries and the
    # fastest counts.
    for input in "$artifacts/$name"-timeout-* "$artifacts/$name"-slow-unit-*; do
        [[ -e $input ]] || continue
        if fuzz_fast_alone "$harness" "$input" "$log"; then
            mv "$input" "$artifacts/unconfirmed-$(basename "$input")"
            cleared=1
        fi
    done
    for input in "$artifacts/unconfirmed-$name"-*; do
        [[ -e $input ]] && echo "fuzz $name: an input slow under load was fast on its own ($input)"
    done
    found=$(find "$artifacts" -name "$name-*" | head -1)
    ran=$(fuzz_ran_seconds "$log")
    local span="in $ran s" early=0
    if [[ -z $ran ]]; then
        span="in a time its log does not give"
    elif ((ran + FUZZ_TIME_SLACK < seconds)); then
        span="in $ran s of its $seconds s"
        early=1
    fi
    if [[ -z $found ]] && ((status == 0 || (status == FUZZ_TIMEOUT_EXIT && cleared))); then
        if ((!early)); then
            echo "fuzz $name: ${runs:-0} runs $span, nothing found"
        elif ((status == FUZZ_TIMEOUT_EXIT)); then
            echo "fuzz $name: ${runs:-0} runs $span, nothing found; it stopped early at an input that was" \
                "slow under load and fast on its own"
        else
            echo "fuzz $name: ${runs:-0} runs $span, nothing found; libFuzzer ended it early by itself"
        fi
        return 0
    fi
    ((status == 124 || status == 137)) && echo "fuzz $name: still running 5 minutes after its time: killed"
    echo "fuzz $name: FAILED (exit $status) after ${runs:-0} runs $span${found:+, input $found}; log $log"
    grep -E 'ERROR|SUMMARY|fuzz property broken|Test unit written|INFO: exiting' "$log" | head -10 || true
    return 1
}
