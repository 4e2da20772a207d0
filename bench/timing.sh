# Sourced by the bench scripts: how long a command takes, the same way in each.
#
#   time_command NAME WORK RUNS COMMAND...
#
# Runs COMMAND with its standard output to WORK/out.csv and sets `seconds` (hyperfine's mean
# of RUNS runs after a warm-up when hyperfine is installed, else the best of RUNS runs) and
# `how`, which says which. NAME prefixes the message when the command fails.
time_command() {
  local name=$1 work=$2 runs=$3
  shift 3
  if command -v hyperfine > /dev/null; then
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/timing.json" \
      --output="$work/out.csv" "$(printf '%q ' "$@")" > /dev/null
    seconds=$(sed -n 's/.*"mean": *\([0-9.eE+-]*\).*/\1/p' "$work/timing.json" | head -n 1)
    how="hyperfine mean of $runs runs"
  else
    seconds=""
    local TIMEFORMAT=%3R run i
    for (( i = 0; i < runs; i++ )); do
      run=$( { time "$@" > "$work/out.csv"; } 2>&1 ) ||
        { echo "$name: the tool failed: $run" >&2; exit 1; }
      if [[ -z "$seconds" ]] || awk -v a="$run" -v b="$seconds" 'BEGIN { exit !(a < b) }'; then
        seconds=$run
      fi
    done
    how="best of $runs runs, bash time"
  fi
}
