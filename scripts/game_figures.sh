#!/bin/bash
# Plays N seeded computer-against-computer games (default 40) of 12-minute
# periods through kzmatch, the pairings varied over the league's thirty
# teams, J at a time (all the machine's cores by default), and prints per
# team and game the mean and range of each figure beside the range of
# recent professional seasons.
# Every game must end by the rules and its box score add up (points are
# two per field goal, one more per three and one per free throw; the team
# line is the sum of its players' lines); a game that does not is named and
# the script exits 1. For people and the README, not a test.
#   usage: scripts/game_figures.sh [N [J]]
set -euo pipefail
cd "$(dirname "$0")/.."
readonly games=${1:-40}
readonly jobs=${2:-$(nproc)}
if ! [[ "$games" =~ ^[1-9][0-9]*$ && "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/game_figures.sh [N [J]]   (N games, 40 by default, J at a time, all cores by default)" >&2
  exit 2
fi
source scripts/ccache_env.sh
cmake --preset release > /dev/null
cmake --build --preset release --target kzmatch > /dev/null
readonly exe=build/release/tools/kzmatch
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Game i: seed i, home team 7i mod 30, away team a different one.
for ((i = 1; i <= games; ++i)); do
  echo "$i $(( (7 * i) % 30 )) $(( ((7 * i) % 30 + 1 + (13 * i) % 29) % 30 ))"
done | xargs -P "$jobs" -L 1 sh -c \
  'SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$0" --seed "$2" --home "$3" --away "$4" --period-minutes 12 --quiet \
     > "$1/game$2.txt" 2>&1; echo $? > "$1/game$2.rc"' "$exe" "$out"

awk -v games="$games" -v dir="$out" '
function split2(s, a) { return split(s, a, "-") }
FNR == 1 { file = FILENAME; sub(/.*\//, "", file); sub(/\.txt$/, "", file); side = 0; sum_pts = 0 }
/^Final: / {
  # "Final: HOME 121, AWAY 112" with team names that may hold spaces.
  line = $0; sub(/^Final: /, "", line); sub(/ \(OT\)$/, "", line)
  n = split(line, parts, ", ")
  m = split(parts[1], h, " "); final[file, 0] = h[m]
  m = split(parts[n], a, " "); final[file, 1] = a[m]
}
/^Player / { side++; rows = 0; delete acc; next }
side > 0 && /^[^ ].* [0-9]+\.[0-9] +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+-[0-9]+ +[0-9]+-[0-9]+ +[0-9]+-[0-9]+ +[0-9]+$/ {
  k = NF
  pf = $k; split2($(k - 1), ft); split2($(k - 2), tp); split2($(k - 3), fg)
  ast = $(k - 4); reb = $(k - 5); pts = $(k - 6)
  if ($1 == "Totals") {
    t = file SUBSEP side
    P[t] = pts; R[t] = reb; A[t] = ast; FGM[t] = fg[1]; FGA[t] = fg[2]; TPM[t] = tp[1]; TPA[t] = tp[2]
    FTM[t] = ft[1]; FTA[t] = ft[2]; PF[t] = pf
    if (pts != 2 * fg[1] + tp[1] + ft[1]) bad[file] = bad[file] " points " pts " are not 2 x " fg[1] " + " tp[1] " + " ft[1] ";"
    if (acc["pts"] != pts || acc["reb"] != reb || acc["ast"] != ast || acc["fgm"] != fg[1] || acc["fga"] != fg[2] ||
        acc["ftm"] != ft[1] || acc["pf"] != pf)
      bad[file] = bad[file] " a team line is not the sum of its players;"
    if (final[file, side - 1] != "" && final[file, side - 1] != pts)
      bad[file] = bad[file] " the final score " final[file, side - 1] " is not the team line " pts ";"
    teams[file, side] = 1
  } else {
    acc["pts"] += pts; acc["reb"] += reb; acc["ast"] += ast; acc["fgm"] += fg[1]; acc["fga"] += fg[2]
    acc["ftm"] += ft[1]; acc["pf"] += pf
  }
}
/^[0-9]+ possessions, [0-9]+ turnovers, [0-9]+ steals, [0-9]+ blocks, [0-9]+ offensive rebounds$/ {
  t = file SUBSEP side
  POS[t] = $1; TO[t] = $3; ST[t] = $5; BL[t] = $7; OR[t] = $9
}
END {
  for (i = 1; i <= games; ++i) {
    f = "game" i
    r = "missing"
    if ((getline r < (dir "/" f ".rc")) <= 0) r = "missing"
    if (r != 0) bad[f] = bad[f] " kzmatch exit " r ";"
    if (!((f, 1) in teams) || !((f, 2) in teams)) bad[f] = bad[f] " no box score;"
  }
  n = 0
  for (t in P) {
    split(t, key, SUBSEP); o = key[2] == 1 ? key[1] SUBSEP 2 : key[1] SUBSEP 1
    missed = FGA[o] - FGM[o]
    v["points"] = P[t]; v["possessions"] = POS[t]; v["field-goal attempts"] = FGA[t]
    v["field-goal %"] = FGA[t] ? 100 * FGM[t] / FGA[t] : 0
    v["three-point attempts"] = TPA[t]; v["three-point %"] = TPA[t] ? 100 * TPM[t] / TPA[t] : 0
    v["free-throw attempts"] = FTA[t]; v["turnovers"] = TO[t]; v["steals"] = ST[t]; v["blocks"] = BL[t]
    v["assists"] = A[t]; v["fouls"] = PF[t]
    v["offensive rebounds % of missed shots"] = (FGA[t] - FGM[t]) ? 100 * OR[t] / (FGA[t] - FGM[t]) : 0
    for (name in v) {
      sum[name] += v[name]
      if (!(name in lo) || v[name] < lo[name]) lo[name] = v[name]
      if (!(name in hi) || v[name] > hi[name]) hi[name] = v[name]
    }
    n++
  }
  printf "%d games, %d team lines, 12-minute periods\n", games, n
  printf "%-38s %8s %15s %12s\n", "per team and game", "mean", "range", "reference"
  split("points|possessions|field-goal attempts|field-goal %|three-point attempts|three-point %|free-throw attempts|" \
        "turnovers|steals|blocks|assists|offensive rebounds % of missed shots|fouls", order, "|")
  split("100-125|94-106|80-98|44-50|28-42|33-39|16-28|11-17|5-10|3-7|20-30|20-30|16-24", ref, "|")
  for (k = 1; k in order; ++k) {
    name = order[k]
    if (n) printf "%-38s %8.1f %7.1f-%-7.1f %12s\n", name, sum[name] / n, lo[name], hi[name], ref[k]
  }
  failed = 0
  for (f in bad) { printf "%s:%s\n", f, bad[f] > "/dev/stderr"; failed = 1 }
  exit failed
}
 ' $(for ((i = 1; i <= games; ++i)); do echo "$out/game$i.txt"; done)
