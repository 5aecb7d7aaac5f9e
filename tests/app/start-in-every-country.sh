#!/usr/bin/env bash
# Starts the program as a scout does, once in every country its installation offers, with a game on
# the command line:
#   tests/app/start-in-every-country.sh PROGRAM GAME
# Each start has a home of its own that knows only the country and a visual style (so no question
# waits for an answer). It passes when the program shows its main window, takes its first idle pass
# (which unpacks the samples into the scout's documents and then opens the game) and is still running
# a while later; it fails when the program ends by itself, crashes, or never gets that far, or when
# the country's court pictures are missing from the installation.
set -u
if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -r "$2" ]; then
    echo "usage: start-in-every-country.sh PROGRAM GAME" >&2
    exit 2
fi
program=$(realpath "$1")
game=$(realpath "$2")
ini="$(dirname "$program")/Courtlog.ini"
# ids of the [Countries] section, in the order the language page offers them
countries=$(awk -F= '/^\[/ { inside = ($0 == "[Countries]") } inside && /^[A-Za-z]+=/ { print $1 }' "$ini")
if [ -z "$countries" ]; then
    echo "no country in $ini" >&2
    exit 2
fi
# seconds a start may take to reach its first idle pass (a sanitizer build is slow), and the time the
# program must then keep running with the game open
ready_within=${READY_WITHIN:-90}
keep_running=${KEEP_RUNNING:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
images="$(dirname "$program")/../Images"
for country in $countries; do
    # the live screen draws the country's court: its pictures are installed with the program
    for picture in court.bmp imBackgroundLeft.bmp imBackgroundRight.bmp; do
        if [ ! -s "$images/$country/$picture" ]; then
            echo "$country: FAILED, no court picture $images/$country/$picture"
            failed=1
        fi
    done
    home="$work/$country"
    mkdir -p "$home/.config/Orvane" "$home/games" "$home/runtime"
    chmod 700 "$home/runtime"
    printf '[General]\nCountry=%s\nStyle=Charcoal Ember\n' "$country" >"$home/.config/Orvane/Courtlog.conf"
    # the game is the scout's copy: its recovery copy is written beside it
    cp "$game" "$home/games/"
    copy="$home/games/$(basename "$game")"
    samples="$home/Documents/Courtlog/Samples"
    (cd "$home" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_DOCUMENTS_DIR HOME="$home" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen "$program" "$copy") >"$home/output.txt" 2>&1 &
    pid=$!
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ ! -d "$samples" ] && [ "$waited" -lt "$((ready_within * 10))" ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    [ -d "$samples" ] && kill -0 "$pid" 2>/dev/null && sleep "$keep_running"
    if kill -0 "$pid" 2>/dev/null && [ -d "$samples" ]; then
        kill -TERM "$pid"
        wait "$pid" 2>/dev/null
        echo "$country: started, game open"
        continue
    fi
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null
        echo "$country: FAILED, no first idle pass within $ready_within s"
    else
        wait "$pid" 2>/dev/null
        status=$?
        reason="ended with status $status"
        [ "$status" -gt 128 ] && reason="killed by signal $((status - 128))"
        echo "$country: FAILED, $reason"
    fi
    sed 's/^/    /' "$home/output.txt" | tail -n 40
    failed=1
done
exit $failed
