#!/usr/bin/env bash
# Fails when a layer includes one above it: engine/ must not reach sdk/ or game/, sdk/ must not
# reach game/, inside the engine only app/ (which wires the services together) may include
# engine/app/, and inside game/ each folder includes only those below it in the order that
# game/README.md writes. Prints every offending line as file:line: include.
# Usage: check-includes.sh [ROOT] (default: this checkout; a test points it at a fixture tree).
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

status=0
# $1: folder to scan, $2: pattern of forbidden include targets, $3: why.
forbid() {
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
                "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($2)" "$1" 2>/dev/null) || true
    if [[ -n "$hits" ]]; then
        echo "$3:"
        echo "$hits" | sed 's/^/  /'
        status=1
    fi
}

forbid engine 'sdk/|game/' "engine/ includes sdk/ or game/"
forbid sdk 'game/' "sdk/ includes game/"
for folder in engine/*/; do
    [[ "$folder" == engine/app/ ]] && continue
    forbid "${folder%/}" 'engine/app/' "${folder%/} includes engine/app/ (the services sit below the app)"
done

# Inside game/: the folders stand in the order game/README.md numbers them, and each includes
# only those before it; the hub and the registration at the top of game/ include every folder,
# and no folder includes them.
mapfile -t order < <(sed -nE 's/^[0-9]+\. `([a-z0-9_]+)\/`.*/\1/p' game/README.md 2>/dev/null)
if [[ ${#order[@]} -eq 0 ]]; then
    echo "game/README.md lists no folders in order"
    status=1
fi
declare -A rank=()
for i in "${!order[@]}"; do rank[${order[i]}]=$i; done
shopt -s nullglob
for folder in game/*/; do
    name=$(basename "$folder")
    if [[ -z ${rank[$name]+set} ]]; then
        echo "game/$name is not in the order of game/README.md"
        status=1
        continue
    fi
    below=""
    for ((i = 0; i < ${rank[$name]}; i++)); do below+="${order[i]}|"; done
    hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
                '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]game/' "game/$name" 2>/dev/null |
           grep -vE "include[[:space:]]*[\"<]game/(${below}${name})/") || true
    if [[ -n "$hits" ]]; then
        echo "game/$name includes a folder above it, or the top of game/ (order: ${order[*]}):"
        echo "$hits" | sed 's/^/  /'
        status=1
    fi
done

if [[ $status -eq 0 ]]; then echo "include layering: ok"; fi
exit $status
