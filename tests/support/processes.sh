# What a test starts, each ended by its PID and waited for before the test's
# folder goes, and whatever those left behind, found by a mark in its
# environment. Sourced, not run.
#
# A test calls track_processes once, with its work folder, before it starts
# anything; names each process it starts with started; and ends from its EXIT
# trap with finish_test, which ends them all, removes the folder and keeps
# the exit status. A test of several stages (a PID namespace, a private bus)
# opens each later stage with track_stage and ends it with end_stage; the
# first stage removes the folder once every later one has ended. A script
# whose folder stays with what it measured ends with end_stage too.

started_names=()
started_pids=()

# track_processes <work folder>: every process started from here on, and
# every process those start, carries the mark.
track_processes() {
    export ANZAN_TEST_MARK="anzan-test:$1"
}

# track_stage <name>: a later stage of the test, run by an earlier one. What
# it starts carries a mark of its own, within the test's: the earlier
# stage's processes are not its leftovers, and its own are the earlier's.
track_stage() {
    export ANZAN_TEST_MARK="$ANZAN_TEST_MARK/$1"
}

# pid_namespace [user]: sets namespace to the command that runs a program
# in a PID namespace of its own, with a /proc of its own: there it sees only
# what runs beside it, and whatever is left running there ends with it.
# With user, where no plain one can be made (not root), one inside a user
# namespace, as root there: not for what refuses to run as root. Empty
# where none can be made.
pid_namespace() {
    namespace=()
    if unshare --pid --fork --mount-proc true 2>/dev/null; then
        namespace=(unshare --pid --fork --mount-proc)
    elif [ "${1:-}" = user ] && unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
        namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
    fi
}

# started <name> <pid>
started() {
    started_names+=("$1")
    started_pids+=("$2")
}

# forget_started <pid>: the test has waited for it itself.
forget_started() {
    local i
    for i in "${!started_pids[@]}"; do
        if [ "${started_pids[i]}" = "$1" ]; then
            unset 'started_pids[i]' 'started_names[i]'
        fi
    done
    started_pids=("${started_pids[@]}")
    started_names=("${started_names[@]}")
}

# Whether the process runs: there, and not a zombie waiting for its parent.
process_runs() {
    local stat
    [ -r "/proc/$1/stat" ] || return 1
    read -r stat <"/proc/$1/stat" 2>/dev/null || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# end_process <name> <pid>: SIGTERM, then SIGKILL after 5 s; waits until it
# has gone and reaps it if it is a child. Says so when it needed SIGKILL.
end_process() {
    local name=$1 pid=$2 tries
    if process_runs "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        for ((tries = 100; tries > 0; tries--)); do
            process_runs "$pid" || break
            sleep 0.05
        done
        if process_runs "$pid"; then
            echo "$name (pid $pid) did not end within 5 s of SIGTERM: killed" >&2
            kill -KILL "$pid" 2>/dev/null || true
            for ((tries = 100; tries > 0; tries--)); do
                process_runs "$pid" || break
                sleep 0.05
            done
        fi
    fi
    wait "$pid" 2>/dev/null || true
}

# end_now <name> <pid>: end_process, and off the list: a process started
# later may be given the same PID, which end_started must not end.
end_now() {
    end_process "$1" "$2"
    forget_started "$2"
}

# end_started: every process named with started, the newest first.
end_started() {
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        end_process "${started_names[i]}" "${started_pids[i]}"
    done
    started_names=()
    started_pids=()
}

# Prints "pid name" of each process that carries this stage's mark (or a
# later stage's) and is
# neither this shell, one of its ancestors (earlier stages), nor one of its
# descendants (what it runs now, this search included). Builtins only, so
# that the search starts no marked process of its own.
marked_leftovers() {
    [ -n "${ANZAN_TEST_MARK:-}" ] || return 0
    local -A parent=()
    local dir pid line var comm
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        while IFS= read -r line; do
            if [[ "$line" == PPid:* ]]; then
                parent[$pid]=${line#PPid:}
                parent[$pid]=${parent[$pid]//[[:space:]]/}
                break
            fi
        done 2>/dev/null <"$dir/status" || true
    done
    local -A mine=([$$]=1)
    pid=$$
    while [ -n "${parent[$pid]:-}" ] && [ "${parent[$pid]}" != 0 ]; do
        pid=${parent[$pid]}
        mine[$pid]=1
    done
    for pid in "${!parent[@]}"; do
        [ -z "${mine[$pid]:-}" ] || continue
        # A descendant of this shell is part of what it runs now.
        local up=${parent[$pid]} descendant=
        while [ -n "$up" ] && [ "$up" != 0 ]; do
            [ "$up" = "$$" ] && { descendant=1; break; }
            up=${parent[$up]:-}
        done
        [ -z "$descendant" ] || continue
        process_runs "$pid" || continue
        while IFS= read -r -d '' var; do
            if [ "$var" = "ANZAN_TEST_MARK=$ANZAN_TEST_MARK" ] ||
                [[ "$var" == "ANZAN_TEST_MARK=$ANZAN_TEST_MARK/"* ]]; then
                comm=?
                read -r comm <"/proc/$pid/comm" 2>/dev/null || true
                echo "$pid $comm"
                break
            fi
        done 2>/dev/null <"/proc/$pid/environ" || true
    done
}

# end_leftovers: gives what the ended processes started 5 s to end by
# itself, as a daemon does when its bus goes; then names each process that
# outlived them, ends it, and returns 1.
end_leftovers() {
    local left pid name status=0 until=$((${EPOCHREALTIME//[!0-9]/} + 5000000))
    while :; do
        left=$(marked_leftovers)
        [ -n "$left" ] || return 0
        [ "${EPOCHREALTIME//[!0-9]/}" -lt "$until" ] || break
        sleep 0.1
    done
    while read -r pid name; do
        echo "FAILED: $name (pid $pid) outlived the processes the test started and ended" >&2
        end_process "$name" "$pid"
        status=1
    done <<<"$left"
    return "$status"
}

# end_daemons <name>: ends the processes of that name that this stage's
# processes left behind: for a daemon that is meant to outlive what started
# it. The kernel keeps 15 bytes of a process's name.
end_daemons() {
    local pid name
    while read -r pid name; do
        [ "$name" = "${1:0:15}" ] && end_process "$name" "$pid"
    done < <(marked_leftovers)
}

# end_test_processes: end_started, then end_leftovers; returns 1 when
# something outlived the test.
end_test_processes() {
    end_started
    end_leftovers
}

# end_stage [daemon...]: for the EXIT trap of a later stage, or of a script
# that keeps its folder, as the trap's first command: ends what the stage started, then the daemons named (see
# end_daemons), then whatever else it left behind, and keeps its exit status;
# fails it if something outlived it.
end_stage() {
    local status=$? name
    trap - EXIT
    end_started
    for name in "$@"; do end_daemons "$name"; done
    end_leftovers || { [ "$status" -ne 0 ] || status=1; }
    exit "$status"
}

# finish_test <work folder>: for the first stage's EXIT trap, as the trap's
# first command: ends everything, then removes the folder (ANZAN_KEEP_WORK=1
# keeps it and says where), and keeps the exit status; the test fails if
# something outlived it.
finish_test() {
    local status=$? folder=$1
    trap - EXIT
    end_test_processes || { [ "$status" -ne 0 ] || status=1; }
    if [ -n "${ANZAN_KEEP_WORK:-}" ]; then
        echo "work folder kept: $folder"
    else
        rm -rf "$folder"
    fi
    exit "$status"
}
