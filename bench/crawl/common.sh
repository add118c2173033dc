# Helpers of the crawl benchmark's scripts, sourced with $work (a scratch
# folder) and $bin (the build's bin folder) set.

server=
stop_server() {
  if [ -n "$server" ]; then
    exec 3>&-
    wait "$server" 2>/dev/null || true
    server=
  fi
}

# start_server ARGS...: serves a site; sets url.
start_server() {
  rm -f "$work/stop" "$work/site.txt"
  mkfifo "$work/stop"
  "$bin/bench_crawl" serve "$@" <"$work/stop" >"$work/site.txt" &
  server=$!
  exec 3>"$work/stop"
  for _ in $(seq 600); do
    [ -f "$work/site.txt" ] && [ "$(wc -l <"$work/site.txt")" -ge 2 ] && break
    sleep 0.05
  done
  url=$(head -n1 "$work/site.txt")
  echo "site: $url ($(sed -n 2p "$work/site.txt"))"
}

# calc EXPRESSION: the value of an awk expression.
calc() { awk "BEGIN { print $1 }"; }
# median: the median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# measure NAME FILE COMMAND...: runs COMMAND under /usr/bin/time and appends
# "wall cpu peak_kb" to FILE.
measure() {
  local name=$1 file=$2
  shift 2
  /usr/bin/time -f "%e %U %S %M" -o "$work/time-$name" "$@" >"$work/$name.out" 2>&1 || true
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time-$name" >>"$file"
}

