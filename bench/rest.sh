#!/usr/bin/env bash
# The program at rest: starts vela-setup (on a private X server when there is no display), waits
# until the help window has come up by itself, lets it settle for SETTLE seconds (default 1), then
# for SECONDS (default 10) measures:
#   - the CPU time of all the process's threads: the scheduler's own account in
#     /proc/PID/task/*/schedstat, in nanoseconds (utime+stime of /proc/PID/stat counts in 10 ms
#     ticks and is shown beside it);
#   - the wake-ups: voluntary context switches of all threads (each return from a blocking wait
#     is one);
#   - the timers: what each thread is blocked in (/proc/PID/task/*/syscall) at the start and at
#     the end. A thread waits for events with a time-out exactly when a timer is armed on it; a
#     thread at rest waits with none.
# The pointer is parked in the screen's bottom-right corner, away from the circles.
# Qt arms two one-shot timers of its own in the first half minute: the pixmap cache's flush
# (30 s after the style first caches a pixmap) and its painting thread pool's expiry of idle
# threads (30 s); each runs out once and is not armed again. SETTLE 35 waits them out.
# Usage: bench/rest.sh [SECONDS [SETTLE]]     Goal: no timer runs, under 10 ms of CPU in 10 s.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
settle=${2:-1}
program=build/app/vela-setup
if [ -z "${DISPLAY:-}" ] && [ -z "${VELA_REST_INNER:-}" ]; then
  ninja -C build vela-setup >/dev/null
  VELA_REST_INNER=1 exec tests/e2e/with-x.sh "$0" "$seconds" "$settle"
fi
for tool in xdotool; do
  command -v "$tool" >/dev/null || { echo "rest.sh: '$tool' is missing; run scripts/install-deps.sh" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/rest.XXXXXX")
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

xdotool mousemove 100000 100000  # clamped to the bottom-right corner
"$program" >"$work/program.log" 2>&1 &
pid=$!
help=""
for _ in $(seq 1 200); do
  help=$(xdotool search --onlyvisible --name '^Instructions for Settings utility$' 2>/dev/null | head -n 1) || true
  [ -n "$help" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "rest.sh: the program ended: $(cat "$work/program.log")" >&2; exit 1; }
  sleep 0.1
done
[ -n "$help" ] || { echo "rest.sh: the help window did not come up within 20 s" >&2; exit 1; }
sleep "$settle"

cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {print s}'; }
ticks() { awk '{print $14 + $15}' /proc/"$pid"/stat; }
switches() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }

# What each thread is blocked in: the system call's number and arguments, read as the kernel
# shows them, with the time-out where the call has one.
waits() {
  local task comm nr args what
  for task in /proc/"$pid"/task/*; do
    comm=$(cat "$task/comm" 2>/dev/null) || continue
    read -r nr args < "$task/syscall" 2>/dev/null || continue
    # shellcheck disable=SC2206
    local a=($args)
    case $nr in
      running) what="running" ;;
      7)   (( a[2] == 0xffffffff )) && what="poll, no time-out" || what="poll, time-out $(( a[2] )) ms" ;;
      271) (( a[2] == 0 )) && what="ppoll, no time-out" || what="ppoll, with a time-out" ;;
      202) (( a[3] == 0 )) && what="futex wait, no time-out" || what="futex wait, with a time-out" ;;
      232|281) (( a[3] == 0xffffffff )) && what="epoll wait, no time-out" || what="epoll wait, time-out $(( a[3] )) ms" ;;
      23|270) (( a[4] == 0 )) && what="select, no time-out" || what="select, with a time-out" ;;
      35|230) what="sleep" ;;
      *) what="system call $nr" ;;
    esac
    printf '    %-16s %s\n' "$comm:" "$what"
  done
}

ns0=$(cpu_ns) t0=$(ticks) v0=$(switches)
before=$(waits)
sleep "$seconds"
ns1=$(cpu_ns) t1=$(ticks) v1=$(switches)
after=$(waits)

hz=$(getconf CLK_TCK)
echo "at rest for $seconds s, from $settle s after the help window came up:"
awk -v a="$ns0" -v b="$ns1" 'BEGIN { printf "  CPU (all threads, scheduler account): %.2f ms\n", (b - a) / 1e6 }'
awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "  CPU (utime+stime, %d ms ticks):      %d ms\n", 1000 / hz, (b - a) * 1000 / hz }'
echo "  wake-ups (voluntary context switches, all threads): $((v1 - v0))"
echo "  threads' waits at the start:"
echo "$before"
echo "  threads' waits at the end:"
echo "$after"
if echo "$after" | grep -qE 'time-out [0-9]|with a time-out|sleep'; then
  echo "  a timer is armed at the end"
else
  echo "  no timer is armed at the end"
fi
