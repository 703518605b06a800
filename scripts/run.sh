#!/usr/bin/env bash
# Builds the release preset and runs the game: the window program when a display is there,
# otherwise the headless runner playing the first levels by itself. Arguments go to the window
# program (for example --script FILE or --size WxH).
set -euo pipefail

horde=build/release/apps/horde
sim=build/release/apps/horde-sim

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh native desktop
cmake --preset release
cmake --build --preset release -j "$(nproc)"

status=0
"$horde" "$@" || status=$?
if [[ $status -ne 3 ]]; then
    exit "$status"
fi
# horde exits with 3 when there is no display to open a window on.
cat <<MESSAGE
No display for the game window: playing the first levels headless instead, one line per level.
To play by hand without a window, run $sim and type commands as JSON lines, for example
  {"do":"click","object":"PlayButton"}
  {"do":"drag","points":[[250,820],[470,820]],"seconds":1.5}
  {"do":"state"}
(every command: docs/headless-runner.md).
MESSAGE
exec "$sim" --autoplay 3
