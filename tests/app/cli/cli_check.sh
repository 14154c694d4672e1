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
expect 2 "Usage:" --data-dir ""
expect 2 'expected KIND:N with KIND one of within-city' --level downtown:2
expect 2 'expected KIND:N' --level 3
# Level numbers are digits only: no sign, spaces, zero, overflow or missing number.
for bad in within-city:0 within-city:abc within-city:+3 "within-city: 3" "within-city:3 " within-city:-1 \
  within-city: within-city:99999999999 within-city:3.0; do
  expect 2 'whole number from 1, written with digits only' --level "$bad"
done
# An empty value is never "use the default".
for option in --level --scene --screenshot --data-dir --click-at --frames --quality --width --height; do
  expect 2 "$option: the value must not be empty" "$option" ""
done
expect 2 'expected FRAME:X,Y' --click-at " 3:1,1"
expect 2 'expected FRAME:X,Y' --click-at "+3:1,1"
expect 2 'expected FRAME:X,Y' --click-at "3:nan,1"
# Options that cannot apply together say so instead of being ignored.
expect 2 '--render-demo cannot be used with --headless' --headless --render-demo
expect 2 '--width cannot be used with --headless' --headless --width 800
expect 2 '--click-at cannot be used with --headless' --headless --click-at 3:1,1
expect 2 '--level cannot be used with --render-demo' --render-demo --level within-city:1
expect 2 '--data-dir cannot be used with --render-demo' --render-demo --data-dir "$data"
expect 2 'frames' --headless --frames -5
expect 2 'frames' --headless --frames many
expect 2 'quality' --quality 4
expect 2 'needs --frames' --screenshot /tmp/x.png
expect 2 '--screenshot-as-shown requires --screenshot' --screenshot-as-shown
expect 2 'Excludes|excludes' --level within-city:1 --scene TestDrive
expect 2 '"Nope" is not a scene of the game; built scenes: Splash, MainMenu, .*NewCityLevel.*TestDrive, Launcher' --scene Nope
expect 2 'expected FRAME:X,Y' --click-at 3:abc
expect 0 'Usage:.*' --help
expect 0 '^Bus Route [0-9]' --version
expect 2 'there are 10 bus-stop levels' --level within-city:11
expect 2 'there are 10 city-to-city journeys' --level city-to-city:11
expect 0 'Level still running: city-to-city:2, cash so far 0, time left' --headless --level city-to-city:2 --autoplay --frames 300 --data-dir "$data"
expect 0 'Active scene: CitytoCityNew after 30 frames' --headless --scene CitytoCityNew --frames 30 --data-dir "$data"
expect 0 'Level complete: city-to-city:1, cash earned 300, time left' --headless --level city-to-city:1 --autoplay --data-dir "$data"
expect 5 'Level failed: city-to-city:1, the time ran out' --headless --level city-to-city:1 --data-dir "$data"
expect 0 'Active scene: Garage_F after 30 frames' --headless --scene Garage_F --frames 30 --data-dir "$data"
expect 0 'Level still running: within-city:3, cash so far 150, time left' --headless --level within-city:3 --autoplay --frames 300 --data-dir "$data"
expect 0 'Active scene: TestDrive after 120 frames' --headless --scene TestDrive --frames 120 --data-dir "$data"
expect 0 'Active scene: Splash after 30 frames' --headless --frames 30 --data-dir "$data"
expect 0 'Active scene: MainMenu after 200 frames' --headless --frames 200 --data-dir "$data"
expect 0 'Active scene: Launcher after 30 frames' --headless --launcher --frames 30 --data-dir "$data"
expect 2 'launcher' --launcher --scene TestDrive
expect 0 'Autopilot: arrived at the mark' --headless --scene TestDrive --autoplay --frames 1500 --data-dir "$data"
# One rule for the assets: BUSROUTE_ASSET_DIR moves the range check and the level scene alike. The
# copy holds the first two levels, level 1 with a 123 s countdown.
assets=$(mktemp -d)
trap 'rm -rf "$data" "$assets"' EXIT
real_assets=$(dirname "$0")/../../../assets
mkdir -p "$assets/levels"
cp "$real_assets/ads.json" "$assets/"
python3 - "$real_assets/levels/within_city.json" "$assets/levels/within_city.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
data["levels"] = data["levels"][:2]
data["levels"][0]["Timer"] = 123.0
json.dump(data, open(sys.argv[2], "w"))
PY
export BUSROUTE_ASSET_DIR=$assets
expect 2 'there are 2 bus-stop levels \(within-city:1 to within-city:2\)' --level within-city:3
expect 0 'Level still running: within-city:1, cash so far 150, time left 2:0[0-2]' \
  --headless --level within-city:1 --frames 60 --data-dir "$data"
export BUSROUTE_ASSET_DIR=$assets/missing
expect 2 "the level file $assets/missing/levels/within_city.json cannot be read" --level within-city:1
unset BUSROUTE_ASSET_DIR
# A level file with one broken level: that level is refused headless (the validator's line on
# standard error, exit 2), the others still play.
broken=$(mktemp -d)
trap 'rm -rf "$data" "$assets" "$broken"' EXIT
cp -r "$(dirname "$0")/../../../assets/." "$broken/"
python3 - "$broken/levels/within_city.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc["levels"][9]["stops"][0]["frontDoor"] = 5
json.dump(doc, open(sys.argv[1], "w"))
PY
BUSROUTE_ASSET_DIR="$broken" expect 2 'level 10: stops\[0\]\.frontDoor: 5 is outside 0\.\.4' --headless --level within-city:10 --data-dir "$data"
BUSROUTE_ASSET_DIR="$broken" expect 0 'Level still running: within-city:9' --headless --level within-city:9 --frames 30 --data-dir "$data"
echo '{ not json' >"$broken/levels/within_city.json"
BUSROUTE_ASSET_DIR="$broken" expect 2 'within_city.json' --headless --level within-city:1 --data-dir "$data"

[ -f "$data/busroute.log" ] || { echo "FAIL: no busroute.log in the data directory"; failures=$((failures + 1)); }

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
