#!/usr/bin/env bash
# Builds the release preset and runs the game. With arguments, they go to the headless runner
# horde-sim; without, it plays the campaign by itself and says how to play by hand.
set -euo pipefail

sim=build/release/apps/horde-sim

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh native desktop
cmake --preset release
cmake --build --preset release -j "$(nproc)"

if [[ $# -gt 0 ]]; then
    exec "$sim" "$@"
fi
cat <<MESSAGE
Horde has no window program yet: playing the first levels headless, one line per level.
To play by hand, run $sim and type commands as JSON lines, for example
  {"do":"click","object":"PlayButton"}
  {"do":"drag","points":[[250,820],[470,820]],"seconds":1.5}
  {"do":"state"}
(every command: docs/headless-runner.md).
MESSAGE
exec "$sim" --autoplay 3
