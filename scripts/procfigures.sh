# What the measuring scripts read of a running process in /proc; sourced,
# not run.

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# run time of all its threads, in nanoseconds
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
# voluntary context switches of all its threads: each is one sleep that
# ends in a wake-up
voluntary() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'; }
# its peak resident memory, in kB
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
# the median of the numbers on standard input, one a line
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
