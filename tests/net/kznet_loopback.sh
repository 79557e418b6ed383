#!/usr/bin/env bash
# Two kznet machines play a game session on two loopback addresses
# through kz_test_net_server: both must exit 0, and what each received must
# be what the other sent. With --kill-joiner the joiner is killed while its
# data are on their way: the host must then fail, saying so. With
# --no-joiner the host waits alone: it must time out naming where it was
# (8 s, so that a host on a loaded machine reaches its join wait first).
# Usage: kznet_loopback.sh SERVER KZNET [--kill-joiner|--no-joiner]
set -u
server_bin=$1 kznet_bin=$2 mode=${3:-}
# Each mode on addresses of its own: ctest runs the three at once, and two
# game sockets on one address and port would take each other's datagrams.
case "$mode" in
  --kill-joiner) host_ip=127.0.0.4 join_ip=127.0.0.5 ;;
  --no-joiner) host_ip=127.0.0.6 join_ip=127.0.0.7 ;;
  *) host_ip=127.0.0.2 join_ip=127.0.0.3 ;;
esac
work=$(mktemp -d /tmp/kznet-loopback-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "kznet_loopback: FAILED: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; exit 1; }

"$server_bin" --time-limit 240 >"$work/server.log" 2>&1 &
pids+=($!)
port=
for _ in $(seq 1 1200); do
  port=$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/server.log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "the server handed out no port"

if [ "$mode" = "--no-joiner" ]; then
  "$kznet_bin" host --server "127.0.0.1:$port" --local $host_ip --user "Loop Host" --timeout 8 >"$work/host.log" 2>&1
  code=$?
  [ "$code" -eq 3 ] || fail "a host alone exited $code, not 3 (time-out)"
  grep -q "FAILED: timed out after 8 s in step JOINING (session READY, 1 machines)" "$work/host.log" ||
    fail "a host alone timed out without naming its step and state"
  echo "kznet_loopback: a host alone timed out as it should: $(grep FAILED "$work/host.log")"
  exit 0
fi
if [ "$mode" = "--kill-joiner" ]; then
  sizes=(--client-bytes 600000 --host-bytes 1000 --timeout 150)
else
  sizes=(--client-bytes 23456 --host-bytes 61234 --packets 120 --timeout 150)
fi
"$kznet_bin" host --server "127.0.0.1:$port" --local $host_ip --user "Loop Host" "${sizes[@]}" >"$work/host.log" 2>&1 &
host=$!
pids+=($host)
"$kznet_bin" join --server "127.0.0.1:$port" --local $join_ip --user "Loop Joiner" "${sizes[@]}" >"$work/join.log" 2>&1 &
joiner=$!
pids+=($joiner)

if [ "$mode" = "--kill-joiner" ]; then
  for _ in $(seq 1 3000); do
    grep -q "step TRANSFER" "$work/join.log" && break
    kill -0 "$joiner" 2>/dev/null || break
    sleep 0.05
  done
  grep -q "step TRANSFER" "$work/join.log" || fail "the joiner never reached its transfer"
  sleep 0.5
  grep -q "sent client data" "$work/join.log" && fail "the transfer ended before the joiner could be killed"
  kill -9 "$joiner"
  wait "$host"
  code=$?
  [ "$code" -ne 0 ] || fail "the host exited 0 although the joiner was killed mid-transfer"
  grep -q "FAILED: the other machine left in step TRANSFER" "$work/host.log" ||
    fail "the host failed ($code) without saying the joiner left mid-transfer"
  echo "kznet_loopback: the host failed as it should: $(grep FAILED "$work/host.log")"
  exit 0
fi

wait "$host"; host_code=$?
wait "$joiner"; join_code=$?
[ "$host_code" -eq 0 ] || fail "kznet host exited $host_code"
[ "$join_code" -eq 0 ] || fail "kznet join exited $join_code"
digest() { sed -n "s/^kznet $1: $2 .* sha1 \([0-9a-f]*\)$/\1/p" "$work/$1.log"; }
same() {
  local a b
  a=$(digest "$1" "$2") b=$(digest "$3" "$4")
  [ -n "$a" ] && [ "$a" = "$b" ] || fail "$1 $2 ($a) is not $3 $4 ($b)"
}
same host "received client data" join "sent client data"
same join "received host data" host "sent host data"
same host "received packets" join "sent packets"
same join "received packets" host "sent packets"
echo "kznet_loopback: both machines exited 0 with matching digests"
cat "$work/host.log" "$work/join.log"
