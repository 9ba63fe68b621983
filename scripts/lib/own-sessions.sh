# Sourced by scripts. Runs long commands (a build, a test run) in sessions of their own and
# ends those sessions, with everything they started, whatever ends the script: its end, a
# failed command, SIGTERM (a time limit), Ctrl+C or a closed terminal.
#
# A command in the foreground of a script would outlive it: the shell runs its traps only once
# the command returns, SIGTERM reaches the shell alone, and Ctrl+C reaches only the terminal's
# foreground group. A session collects every descendant that does not leave it on its own
# (test programs in process groups of their own included); what does leave it (a database
# server started by pg_ctl) is for the script's exit hook to stop.

# The sessions running, by the process id of their leader (which is the session's id).
own_sessions=()
own_exit_hook=
# How long a session's processes have to end on SIGTERM before SIGKILL, in tenths of a second.
own_session_grace_tenths=100

# own_sessions_on_exit HOOK: on the way out, end the running sessions, then run HOOK (a command
# name; may be empty). The script then exits with the status it had, or 128 + the signal's
# number when a signal ended it.
own_sessions_on_exit() {
    own_exit_hook=$1
    trap '_own_leave $?' EXIT
    trap '_own_leave 129' HUP
    trap '_own_leave 130' INT
    trap '_own_leave 143' TERM
}

# start_in_own_session COMMAND...: starts it in a new session and returns at once; the
# session's id is left in own_session_started, for wait_own_session.
start_in_own_session() {
    # A non-interactive shell starts background commands with SIGINT and SIGQUIT ignored, and
    # they would inherit that; the command gets them as it would in the foreground.
    (
        trap - INT QUIT
        exec setsid "$@"
    ) &
    # The subshell is not a group leader, so setsid(1) makes the session in place: its process
    # id is the session's.
    own_session_started=$!
    own_sessions+=("$own_session_started")
}

# wait_own_session ID: waits for that session's command; returns its status. A command that
# ended by itself may leave processes behind: they end here.
wait_own_session() {
    local status=0
    # A trapped signal interrupts the wait; _own_leave then ends the sessions and exits.
    wait "$1" || status=$?
    end_own_session "$1"
    return "$status"
}

# run_in_own_session COMMAND...: runs it in a new session and waits for it; returns its status.
run_in_own_session() {
    start_in_own_session "$@"
    wait_own_session "$own_session_started"
}

# end_own_session ID: SIGTERM to every process of that session, SIGKILL to those left after
# the grace.
end_own_session() {
    local session=$1 kept=() id
    for id in "${own_sessions[@]}"; do
        [[ $id == "$session" ]] || kept+=("$id")
    done
    own_sessions=("${kept[@]}")
    pkill -TERM -s "$session" 2>/dev/null || return 0
    local tick
    for ((tick = 0; tick < own_session_grace_tenths; tick++)); do
        pgrep -s "$session" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    pkill -KILL -s "$session" 2>/dev/null || true
}

_own_leave() {
    local status=$1 id
    trap - EXIT HUP INT TERM
    for id in "${own_sessions[@]}"; do
        end_own_session "$id"
    done
    if [[ -n $own_exit_hook ]]; then
        "$own_exit_hook" || true
    fi
    exit "$status"
}
