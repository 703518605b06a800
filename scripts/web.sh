#!/usr/bin/env bash
# Builds the web page (packed as it is hosted: build/web/web) and serves it on this machine for a
# browser: http://127.0.0.1:8080/
# Usage: scripts/web.sh [--port N] [--host ADDRESS]
#   --host 0.0.0.0 (asked for explicitly) lets a phone on the same network open the page.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh native web
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target horde_web_page
exec node web/serve.mjs --dir build/web/web "$@"
