#!/usr/bin/env bash
# A script that runs a job through scripts/lib/own-sessions.sh, ended by SIGTERM, Ctrl+C (SIGINT)
# or a closed terminal (SIGHUP) while the job runs, leaves none of the job's processes behind,
# runs its exit hook, and exits with 128 + the signal's number; a job that ends by itself gives
# the script its status, and the hook runs then too.
#
# The job is shaped like a test run: a child, a child in a process group of its own (as a test
# program may be), and a child that ignores SIGTERM (as a hung test may), each with children.
# Two jobs run at once, in two sessions, as the tests run beside a build.
# Usage: own-sessions-test.sh ROOT
set -uo pipefail
root=${1:?usage: own-sessions-test.sh ROOT}
lib=$root/scripts/lib/own-sessions.sh
work=$(mktemp -d)
trap 'pkill -KILL -f "$work/" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

cat >"$work/job.sh" <<'EOF'
#!/usr/bin/env bash
# $1: the file to list the job's processes in; $2: the status to end with after $3 seconds.
pids=$1
spawn() { bash -c 'sleep 600 & echo $! >>"$1"; echo $$ >>"$1"; wait' spawn "$pids"; }
spawn &
set -m
spawn &
set +m
bash -c 'trap "" TERM; sleep 600 & echo $! >>"$1"; echo $$ >>"$1"; while :; do sleep 0.2; done' \
    ignores "$pids" &
# Its own line last, once its children have written theirs.
until [[ -f $pids && $(wc -l <"$pids") -ge 6 ]]; do sleep 0.05; done
echo $$ >>"$pids"
sleep "$3"
exit "$2"
EOF

cat >"$work/script.sh" <<'EOF'
#!/usr/bin/env bash
# $1: the library; $2: the work folder; $3: the job's status; $4: seconds before it ends.
set -euo pipefail
source "$1"
own_session_grace_tenths=20
work=$2
note_exit() { echo hook >"$work/hook"; }
own_sessions_on_exit note_exit
start_in_own_session bash "$work/job.sh" "$work/pids.beside" 0 600
beside=$own_session_started
run_in_own_session bash "$work/job.sh" "$work/pids" "$3" "$4"
wait_own_session "$beside"
echo after >"$work/after"
EOF

# The state of process $1 (R, S, Z...), empty once it is gone. Its names are bash and sleep:
# no spaces in the second field.
state_of() {
    local _pid _name state
    read -r _pid _name state _ 2>/dev/null <"/proc/$1/stat" && echo "$state"
}

# Those listed in file $1 that still run.
alive() {
    local pid state
    while read -r pid; do
        state=$(state_of "$pid")
        [[ -z $state || $state == Z ]] || echo "$pid"
    done <"$1"
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# waits up to $2 tenths of a second for the command in $1 to succeed
await() {
    local tick
    for ((tick = 0; tick < $2; tick++)); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Job control on, so that the script started below gets Ctrl+C as it would from a terminal.
set -m
for case in ${CASES:-TERM:143 INT:130 HUP:129 none:3}; do
    signal=${case%%:*}
    expected=${case##*:}
    rm -f "$work/pids" "$work/pids.beside" "$work/hook" "$work/after"
    if [[ $signal == none ]]; then
        bash "$work/script.sh" "$lib" "$work" 3 0 &
    else
        bash "$work/script.sh" "$lib" "$work" 0 600 &
    fi
    script=$!
    # Seven processes a job: the job, its three children and their three sleeps.
    if ! await '[[ -f $work/pids && $(wc -l <"$work/pids") -ge 7 &&
                   -f $work/pids.beside && $(wc -l <"$work/pids.beside") -ge 7 ]]' 300; then
        fail "$signal: the job never started all its processes"
        kill -KILL "$script" 2>/dev/null
        continue
    fi
    [[ $signal == none ]] || kill "-$signal" "$script"
    # The grace before SIGKILL is 2 s here; the script must be gone well within 30.
    if ! await '[[ $(state_of $script) == @(Z|) ]]' 300; then
        fail "$signal: the script did not end"
        kill -KILL "$script" 2>/dev/null
    fi
    wait "$script"
    status=$?
    [[ $status == "$expected" ]] || fail "$signal: exit status $status, expected $expected"
    [[ -f $work/hook ]] || fail "$signal: the exit hook did not run"
    [[ -f $work/after ]] && fail "$signal: the script carried on after the job"
    cat "$work/pids" "$work/pids.beside" >"$work/pids.all"
    await '[[ -z $(alive "$work/pids.all") ]]' 50 ||
        fail "$signal: processes left behind: $(alive "$work/pids.all" | tr '\n' ' ')"
done

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "all cases passed"
