#!/usr/bin/env bash
# Builds and runs every test three ways and fails when any of them fails:
#   native    debug build, ctest
#   sanitize  debug build under the address and undefined-behaviour sanitizers, ctest
#   web       emscripten build, ctest running each test program under node
# Usage: scripts/test.sh [STAGE...]   (no stage: all three, in that order)
set -uo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
scripts/install-deps.sh native web desktop browser || exit 1

declare -A stage_preset=([native]=debug [sanitize]=sanitize [web]=web)
stages=("$@")
if [[ ${#stages[@]} -eq 0 ]]; then
    stages=(native sanitize web)
fi
for stage in "${stages[@]}"; do
    if [[ -z "${stage_preset[$stage]+set}" ]]; then
        echo "test: unknown stage '$stage' (known: native sanitize web)" >&2
        exit 2
    fi
done

jobs="$(nproc)"
summary=()
total_passed=0
total_failed=0
status=0

# Configures, builds and tests one preset; the ctest output is kept for the summary.
run_stage() {
    local preset="$1" log="$2"
    cmake --preset "$preset" &&
        cmake --build --preset "$preset" -j "$jobs" &&
        ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log"
}

for stage in "${stages[@]}"; do
    preset="${stage_preset[$stage]}"
    log="$(mktemp)"
    echo "==== $stage: building and testing preset '$preset'"
    start=$SECONDS
    if run_stage "$preset" "$log"; then
        result=passed
    else
        result=FAILED
        status=1
    fi
    seconds=$((SECONDS - start))
    # ctest closes with "NN% tests passed, F tests failed out of T".
    counts="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
    if [[ -n "$counts" ]]; then
        failed="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$counts")"
        ran="$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$counts")"
        total_passed=$((total_passed + ran - failed))
        total_failed=$((total_failed + failed))
        detail="$((ran - failed)) of $ran test programs passed"
    else
        detail="no test results (configure or build failed, or no tests found)"
    fi
    rm -f "$log"
    summary+=("$(printf '%-9s %-7s %5ss  %s' "$stage" "$result" "$seconds" "$detail")")
done

echo
echo "==== Summary"
printf '%s\n' "${summary[@]}"
echo "Total: $total_passed passed, $total_failed failed"
exit "$status"
