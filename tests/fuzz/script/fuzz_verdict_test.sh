#!/usr/bin/env bash
# The verdict scripts/fuzz gives a harness's run: a stand-in harness reports
# for each input the time written on the input's first line; fuzzing, it
# stops at once at an input it leaves as a timeout, as libFuzzer does.
set -uo pipefail
source "$(dirname "$0")/../../../scripts/lib/fuzz-verdict.sh"
source "$(dirname "$0")/../../../scripts/lib/fuzz-run.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/harness" <<'HARNESS'
#!/usr/bin/env bash
for arg; do
    [[ -f $arg ]] && input=$arg
    [[ $arg == -artifact_prefix=* ]] && prefix=${arg#*=}
    [[ $arg == -max_total_time=* ]] && fuzzing=1
done
if [[ -n ${fuzzing:-} ]]; then
    echo 1500 >"${prefix}timeout-slow"
    exit 70
fi
echo "Executed $input in $(head -1 "$input") ms"
HARNESS
chmod +x "$work/harness"

failures=0
# check DESCRIPTION STATUS FORKED "ARTIFACT=MS ..." EXPECTED-RESULT EXPECTED-LINE [SECONDS-RAN]
# The log says the harness ran SECONDS-RAN of its 60 s (all of them when not
# given; "" for a log that does not say).
check() {
    local description=$1 status=$2 forked=$3 artifacts=$4 expected=$5 line=$6 ran=${7-60} result output
    rm -rf "$work/artifacts" && mkdir "$work/artifacts"
    printf '#70: cov: 1 ft: 1 corp: 1 exec/s 14 oom/timeout/crash: 0/0/0 time: 196s job: 3\n' >"$work/log"
    printf '#14965: cov: 5 ft: 5 corp: 9 exec/s 26 oom/timeout/crash: 0/39/0 time: 666s job: 65\n' >>"$work/log"
    # An inner process's log, copied in after it failed.
    printf 'INFO: log from the inner process:\n#32\tNEW    cov: 1 ft: 2 corp: 3/4b\n' >>"$work/log"
    printf 'stat::number_of_executed_units: 812\n' >>"$work/log"
    [[ -n $ran ]] && echo "$FUZZ_RAN $ran s" >>"$work/log"
    for artifact in $artifacts; do
        echo "${artifact#*=}" >"$work/artifacts/page-${artifact%=*}"
    done
    output=$(fuzz_verdict page "$status" "$work/harness" "$work/log" "$work/artifacts" 60 "$forked")
    result=$?
    if ((result != expected)) || ! grep -qF -- "$line" <<<"$output"; then
        echo "FAIL: $description: returned $result, wanted $expected and a line with \"$line\":"
        echo "$output"
        failures=$((failures + 1))
    fi
}

check "a clean fork run counts its own progress lines" 0 1 "" 0 "fuzz page: 14965 runs in 60 s, nothing found"
check "a single process counts its final statistics" 0 0 "" 0 "812 runs in 60 s"
check "a timeout fast alone clears the timeout exit" 70 1 "timeout-a=200" 0 "nothing found"
check "a timeout over 1 s alone fails" 70 1 "timeout-a=200 timeout-b=1500" 1 "FAILED (exit 70)"
check "a run stopped otherwise fails though its timeouts clear" 9 1 "timeout-a=200" 1 "FAILED (exit 9)"
check "a crash fails a run that ended well" 0 1 "crash-c=5" 1 "input $work/artifacts/page-crash-c"
check "a slow unit fast alone is cleared" 0 0 "slow-unit-s=300" 0 "was fast on its own"
check "a harness killed for running past its time fails and says so" 124 1 "timeout-a=200" 1 "killed"
check "a run that stopped early at an input fast alone says how long it ran and why it stopped" 70 0 \
    "timeout-a=200" 0 "812 runs in 8 s of its 60 s, nothing found; it stopped early at an input that was slow" 8
check "a run that ended early by itself says so" 0 1 "" 0 "14965 runs in 8 s of its 60 s, nothing found; libFuzzer" 8
check "a run within the clock's slack ran its time" 0 1 "" 0 "14965 runs in 58 s, nothing found" 58
check "a failure says how long the harness ran" 9 1 "" 1 "FAILED (exit 9) after 14965 runs in 8 s of its 60 s" 8
check "a log that does not say how long it ran claims no time" 0 1 "" 0 "runs in a time its log does not give" ""

# A share that stops at an input still slow when run alone (a busy machine)
# ends at once and its log says so; once the input runs fast on its own,
# the verdict passes the run but gives the few seconds it really ran.
rm -rf "$work/artifacts" && mkdir "$work/artifacts"
status=0
fuzz_share page 60 0 "$work/harness" "$work/log" "$work/artifacts" -artifact_prefix="$work/artifacts/page-" ||
    status=$?
ran=$(fuzz_ran_seconds "$work/log")
if ((status != FUZZ_TIMEOUT_EXIT)) || [[ -z $ran ]] || ((ran > 10)); then
    echo "FAIL: a share stopped by a slow input: status $status, ran \"$ran\" s"
    failures=$((failures + 1))
fi
echo 200 >"$work/artifacts/page-timeout-slow"
output=$(fuzz_verdict page "$status" "$work/harness" "$work/log" "$work/artifacts" 60 0)
if ! grep -qF "in $ran s of its 60 s, nothing found; it stopped early" <<<"$output"; then
    echo "FAIL: the verdict on a share stopped early: $output"
    failures=$((failures + 1))
fi
((failures == 0)) && echo "fuzz verdicts: all as expected"
exit $((failures > 0))
