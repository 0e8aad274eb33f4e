#!/usr/bin/env bash
# Fails when a layer includes one above it: engine/ must not reach sdk/ or game/, sdk/ must not
# reach game/, and inside the engine only app/ (which wires the services together) may include
# engine/app/. Prints every offending line as file:line: include.
set -uo pipefail
cd "$(dirname "$0")/.."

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

if [[ $status -eq 0 ]]; then echo "include layering: ok"; fi
exit $status
