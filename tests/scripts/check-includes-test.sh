#!/usr/bin/env bash
# The include check: this checkout passes, and in a fixture tree that keeps game/README.md's
# order, one include per case either keeps the order or breaks it; a break must fail the check
# and name the offending line. Usage: check-includes-test.sh SOURCE_ROOT
set -uo pipefail
root="$1"
check="$root/scripts/check-includes.sh"
failures=0

if ! out=$("$check" "$root" 2>&1); then
    echo "FAIL: the checkout itself breaks the include layering:"
    echo "$out"
    failures=$((failures + 1))
fi

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT

# name | file in the fixture | its include line | pass or fail
cases=(
    "a folder includes one below it|game/play/Fixture.h|#include \"game/core/Song.h\"|pass"
    "a folder includes its own files|game/stage/Fixture.h|#include \"game/stage/MapData.h\"|pass"
    "the top of game/ includes every folder|game/Fixture.cpp|#include \"game/menus/SongUI.h\"|pass"
    "core includes gameplay|game/core/Fixture.h|#include \"game/play/GameController.h\"|fail"
    "the stage includes the in-game screens|game/stage/Fixture.cpp|#include \"game/ingame/HealthBar.h\"|fail"
    "gameplay includes the menus, indented|game/play/Fixture.cpp|  #  include \"game/menus/SettingController.h\"|fail"
    "the interface kit includes online, in angle brackets|game/ui/Fixture.h|#include <game/online/ImageDownloader.h>|fail"
    "a folder includes the hub on top|game/menus/Fixture.cpp|#include \"game/GameStatic.h\"|fail"
    "a folder left out of the order|game/extras/Fixture.h|#include \"game/core/Song.h\"|fail"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name file line expect <<<"$entry"
    rm -rf "${fixture:?}"/*
    mkdir -p "$fixture/engine/core" "$fixture/sdk" "$fixture/game" "$(dirname "$fixture/$file")"
    cp "$root/game/README.md" "$fixture/game/README.md"
    printf '#pragma once\n%s\n' "$line" >"$fixture/$file"
    out=$("$check" "$fixture" 2>&1)
    status=$?
    if [[ $expect == pass && $status -ne 0 ]]; then
        echo "FAIL: $name: the check failed:"
        echo "$out"
        failures=$((failures + 1))
    elif [[ $expect == fail && $status -eq 0 ]]; then
        echo "FAIL: $name: the check passed"
        failures=$((failures + 1))
    elif [[ $expect == fail && $file != game/extras/* && $out != *"$file:2:"* ]]; then
        echo "FAIL: $name: the check did not name $file:2:"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done

# Without the written order nothing inside game/ can be checked: that is a failure too.
rm -rf "${fixture:?}"/*
mkdir -p "$fixture/engine" "$fixture/sdk" "$fixture/game/core"
if "$check" "$fixture" >/dev/null 2>&1; then
    echo "FAIL: a tree without game/README.md's order passed"
    failures=$((failures + 1))
else
    echo "ok: no written order fails"
fi

exit $((failures > 0))
