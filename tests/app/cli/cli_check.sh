#!/usr/bin/env bash
# Runs the built busroute with good and bad command lines and checks exit codes and messages.
# Usage: cli_check.sh <busroute>
set -u
busroute=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

# expect CODE PATTERN ARGS...: exit code CODE and PATTERN (grep -E) in stdout+stderr.
expect() {
  local code=$1 pattern=$2
  shift 2
  local out rc
  out=$("$busroute" "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$code" ] || ! grep -Eq -- "$pattern" <<<"$out"; then
    echo "FAIL: busroute $* -> exit $rc (want $code), output:"
    echo "$out" | head -20
    failures=$((failures + 1))
  else
    echo "ok  : busroute $* -> $rc"
  fi
}

expect 2 "not expected: --bogus.*|--bogus" --bogus
expect 2 "Usage:" --bogus
expect 2 'only bus-stop levels.*within-city:N' --level city-to-city:2
expect 2 'whole number from 1' --level within-city:0
expect 2 'whole number from 1' --level within-city:abc
expect 2 'frames' --headless --frames -5
expect 2 'frames' --headless --frames many
expect 2 'quality' --quality 4
expect 2 'needs --frames' --screenshot /tmp/x.png
expect 2 'Excludes|excludes' --level within-city:1 --scene TestDrive
expect 2 '"Nope" is not a scene of the game; built scenes: Launcher, MainMenu, Garage_F, LevelSelection, NewCityLevel, TestDrive' --scene Nope
expect 2 'expected FRAME:X,Y' --click-at 3:abc
expect 0 'Usage:.*' --help
expect 0 '^Bus Route [0-9]' --version
expect 2 'there are 10 bus-stop levels' --level within-city:11
expect 1 '"CitytoCityNew" is not available yet' --headless --scene CitytoCityNew --data-dir "$data"
expect 0 'Active scene: Garage_F after 30 frames' --headless --scene Garage_F --frames 30 --data-dir "$data"
expect 0 'Level still running: within-city:3, cash so far 150, time left' --headless --level within-city:3 --autoplay --frames 300 --data-dir "$data"
expect 0 'Active scene: TestDrive after 120 frames' --headless --scene TestDrive --frames 120 --data-dir "$data"
expect 0 'Active scene: Launcher after 30 frames' --headless --frames 30 --data-dir "$data"
expect 0 'Autopilot: arrived at the mark' --headless --scene TestDrive --autoplay --frames 1500 --data-dir "$data"
[ -f "$data/busroute.log" ] || { echo "FAIL: no busroute.log in the data directory"; failures=$((failures + 1)); }

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
