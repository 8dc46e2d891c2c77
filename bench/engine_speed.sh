#!/usr/bin/env bash
# Engine speed against a base commit: builds the engine programs and vpc of
# the base (git archive into a folder of its own, cmake there) beside the
# current ones, then runs every engine of both under
# `vpc --mode graphics --dump` on each case, base and current one after the
# other, and prints per engine and case the median times and the median of
# the pairs' time ratios (current / base). Every pair must give the same dump
# and exit code; any difference is listed and makes the exit status 1.
#
#   bench/engine_speed.sh [--base REF] [--base-bin DIR] [--current-bin DIR]
#                         [--repeat N] [--engines "J-QUADBD M-COSQBD ..."]
#                         [--cases "default zoom768 ..."] [--jobs N]
#
# --base REF        the commit to compare with (default b581b59, main when
#                   this script was written); built once into
#                   ${TMPDIR:-/tmp}/ql-engine-speed-<commit> and kept there
# --base-bin DIR    take the base's NAME.EXE and vpc from DIR instead
# --current-bin DIR take the current ones from DIR instead of building this
#                   tree's build/ folder
# --repeat N        pairs per engine and case (default 3)
# --jobs N          build jobs (default 8)
#
# Cases (hand-over file XStart XStop YStart YStop Detail XPivot YPivot):
#   default   the front end's defaults: -5 5 -5 5 48 0 0 (mostly the programs'
#             start-up: an engine that does nothing costs about 17 ms here)
#   default768 the default window at Detail 768: -5 5 -5 5 768 0 0
#   zoom768   -1.0 0.5 -0.75 0.75 768 -0.12 0.74
#   ovf-pivot -5 5 -5 5 48 1E30 0    (Julia forms overflow at pass 2)
#   ovf-plane -5 1E21 -5 5 48 0 0    (both forms overflow from column 247)
#   ovf-midcol -5 5 -5 1E21 48 0 0   (overflow part way down column 240)
#   ovf-update -5 5 -5 5 11 1E38 0   (Julia forms overflow in an update's store
#                                     or in the next pass's square)
#
# Goals (checked at the end): cosine-square and cosh-square engines at most
# 0.4 x base on default, default768 and zoom768; quadratic, lambda and
# phoenix engines at most 0.6 x base on zoom768. Run on a quiet machine where
# you can; the ratios of one pair are taken seconds apart, so a shared
# machine's load touches both sides alike.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
base_ref="b581b59"
base_bin=""
current_bin=""
repeat=3
jobs=8
engines="J-QUADBD J-QUADCY M-QUADBD M-QUADCY J-LMBDBD J-LMBDCY M-LMBDBD M-LMBDCY
J-PHNXBD J-PHNXCY M-PHNXBD M-PHNXCY J-COSQBD J-COSQCY M-COSQBD M-COSQCY
J-CSHQBD J-CSHQCY M-CSHQBD M-CSHQCY"
cases="default default768 zoom768 ovf-pivot ovf-plane ovf-midcol ovf-update"

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
  exit 2
}

while [[ $# -gt 0 ]]; do
  case "$1" in
    --base) base_ref="$2"; shift 2 ;;
    --base-bin) base_bin="$2"; shift 2 ;;
    --current-bin) current_bin="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --engines) engines="$2"; shift 2 ;;
    --cases) cases="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) usage ;;
    *) echo "engine_speed: unknown argument $1" >&2; usage ;;
  esac
done
[[ "$repeat" =~ ^[1-9][0-9]*$ ]] || { echo "engine_speed: --repeat wants a count" >&2; exit 2; }

# The five values of one case, one per line.
case_file() {
  local v
  case "$1" in
    default) v="-5 5 -5 5 48 0 0" ;;
    default768) v="-5 5 -5 5 768 0 0" ;;
    zoom768) v="-1.0 0.5 -0.75 0.75 768 -0.12 0.74" ;;
    ovf-pivot) v="-5 5 -5 5 48 1E30 0" ;;
    ovf-plane) v="-5 1E21 -5 5 48 0 0" ;;
    ovf-midcol) v="-5 5 -5 1E21 48 0 0" ;;
    ovf-update) v="-5 5 -5 5 11 1E38 0" ;;
    *) echo "engine_speed: unknown case $1" >&2; exit 2 ;;
  esac
  local x
  for x in $v; do printf '%s\r\n' "$x"; done
}

# Builds the engines and vpc of a source tree into its build/ folder.
build_tree() {
  local src="$1"
  cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$src/build" -j"$jobs" --target engines vpc >/dev/null
}

if [[ -z "$base_bin" ]]; then
  commit="$(git -C "$here" rev-parse --verify "$base_ref^{commit}")"
  base_src="${TMPDIR:-/tmp}/ql-engine-speed-${commit:0:12}"
  if [[ ! -x "$base_src/build/bin/vpc" ]]; then
    echo "building base $base_ref ($commit) in $base_src ..." >&2
    rm -rf "$base_src"
    mkdir -p "$base_src"
    git -C "$here" archive "$commit" | tar -x -C "$base_src"
    build_tree "$base_src"
  fi
  base_bin="$base_src/build/bin"
fi
if [[ -z "$current_bin" ]]; then
  echo "building current tree in $here/build ..." >&2
  build_tree "$here"
  current_bin="$here/build/bin"
fi
for bin in "$base_bin" "$current_bin"; do
  [[ -x "$bin/vpc" ]] || { echo "engine_speed: no vpc in $bin" >&2; exit 2; }
done
base_bin="$(cd "$base_bin" && pwd)"
current_bin="$(cd "$current_bin" && pwd)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/ql-engine-speed-run.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# Runs one engine of one side in the scratch folder; prints "seconds exit".
run_one() {
  local bin="$1" engine="$2" dump="$3"
  local t0 t1 rc=0
  t0="$EPOCHREALTIME"
  (cd "$scratch" && "$bin/vpc" --mode graphics --dump "$dump" -- "$bin/$engine.EXE" \
     >/dev/null 2>&1) || rc=$?
  t1="$EPOCHREALTIME"
  echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }') $rc"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

mismatches=0
results="$scratch/results"
: >"$results"
printf '%-10s %-9s %9s %9s %7s  %s\n' case engine base_s current_s ratio exit
for c in $cases; do
  case_file "$c" >"$scratch/Fractal.dat"
  for e in $engines; do
    ratios="" bt="" ct="" codes=""
    for ((r = 0; r < repeat; ++r)); do
      read -r tb rb < <(run_one "$base_bin" "$e" "$scratch/base.pgm")
      read -r tc rc < <(run_one "$current_bin" "$e" "$scratch/current.pgm")
      if [[ "$rb" != "$rc" ]] || ! cmp -s "$scratch/base.pgm" "$scratch/current.pgm"; then
        echo "MISMATCH $c $e: exit $rb / $rc or dumps differ" >&2
        mismatches=$((mismatches + 1))
      fi
      bt+="$tb"$'\n'
      ct+="$tc"$'\n'
      ratios+="$(awk -v a="$tb" -v b="$tc" 'BEGIN { printf "%.4f", b / a }')"$'\n'
      codes="$rb"
    done
    mb="$(printf '%s' "$bt" | median)"
    mc="$(printf '%s' "$ct" | median)"
    mr="$(printf '%s' "$ratios" | median)"
    printf '%-10s %-9s %9.3f %9.3f %7.3f  %s\n' "$c" "$e" "$mb" "$mc" "$mr" "$codes"
    echo "$c $e $mr" >>"$results"
  done
done

# The goals: the worst median ratio of each group.
goal() {
  local what="$1" pattern="$2" case_name="$3" limit="$4"
  awk -v p="$pattern" -v c="$case_name" -v lim="$limit" -v w="$what" '
    $1 == c && $2 ~ p { n++; if ($3 > worst) { worst = $3; at = $2 } }
    END {
      if (n == 0) exit
      printf "goal %-28s %-8s worst %.3f (%s), limit %.1f: %s\n", w, c, worst, at, lim,
             worst <= lim ? "met" : "NOT met"
    }' "$results"
}
echo
goal "cosine-square, cosh-square" 'COSQ|CSHQ' default 0.4
goal "cosine-square, cosh-square" 'COSQ|CSHQ' default768 0.4
goal "cosine-square, cosh-square" 'COSQ|CSHQ' zoom768 0.4
goal "quadratic, lambda, phoenix" 'QUAD|LMBD|PHNX' zoom768 0.6
if ((mismatches > 0)); then
  echo "pictures: $mismatches pair(s) differ" >&2
  exit 1
fi
echo "pictures: every pair identical (dumps and exit codes)"
