#!/usr/bin/env bash
# Builds the release preset and runs the program's main job. Arguments go to the program.
set -euo pipefail

# What "run" means; becomes the game once it exists.
program=build/release/apps/horde-demo

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh native
cmake --preset release
cmake --build --preset release -j "$(nproc)"

if [[ ! -x "$program" ]]; then
    echo "run: nothing to run yet ($program was not built)"
    exit 0
fi
exec "$program" "$@"
