#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/install-deps.sh [GROUP...]   (no group: every group)
# The group "browser" (Debian's chromium and the npm packages web/package-lock.json pins, for the
# browser tests and the JSON parsing test suite's cases) is best effort: where it cannot be
# installed the tests that need it say so and skip.
# The group "peers" (other physics and crowd libraries the crowd benchmark compares with) is only
# installed when named; the game never links them.
set -euo pipefail

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The one list of packages, by what needs them. Add new packages here. clang-14 (which the web
# group's emscripten needs anyway) and its libFuzzer runtime build the fuzz targets in native debug.
declare -A group_packages=(
    [native]="cmake g++ make libgtest-dev libbenchmark-dev nlohmann-json3-dev libtweeny-dev libstb-dev clang-14 libclang-rt-14-dev"
    [web]="emscripten nodejs node-acorn googletest fonts-wqy-microhei"
    [desktop]="libglfw3-dev libgles-dev libgl1-mesa-dri libegl1 libopenal-dev xvfb xauth fonts-wqy-microhei"
    [browser]="chromium"
    [peers]="libbullet-dev librecast-dev pkg-config"
)
all_groups=(native web desktop browser)
known_groups=("${all_groups[@]}" peers)

groups=("$@")
if [[ ${#groups[@]} -eq 0 ]]; then
    groups=("${all_groups[@]}")
fi

missing=()
optional_missing=()
want_browser=0
for group in "${groups[@]}"; do
    if [[ -z "${group_packages[$group]+set}" ]]; then
        echo "install-deps: unknown group '$group' (known: ${known_groups[*]})" >&2
        exit 2
    fi
    if [[ "$group" == browser ]]; then
        want_browser=1
    fi
    for package in ${group_packages[$group]}; do
        if ! dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed$'; then
            if [[ "$group" == browser ]]; then
                optional_missing+=("$package")
            else
                missing+=("$package")
            fi
        fi
    done
done

# The browser tests' npm packages, exactly as the lock file pins them; skipped when already in place.
install_browser_packages() {
    local web="$repository/web"
    if [[ ! -f "$web/package-lock.json" ]]; then
        return 0
    fi
    if [[ -f "$web/node_modules/.package-lock.json" && "$web/node_modules/.package-lock.json" -nt "$web/package-lock.json" ]]; then
        return 0
    fi
    if ! command -v npm >/dev/null; then
        echo "install-deps: no npm; the browser tests will be skipped" >&2
        return 0
    fi
    echo "install-deps: installing the browser tests' npm packages (web/package-lock.json)"
    if ! (cd "$web" && npm ci --no-audit --no-fund --loglevel=error); then
        echo "install-deps: npm ci in web/ failed; the browser tests will be skipped" >&2
    fi
}

if [[ ${#missing[@]} -gt 0 || ${#optional_missing[@]} -gt 0 ]]; then
    as_root=()
    if [[ "$(id -u)" -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "install-deps: missing packages (${missing[*]} ${optional_missing[*]}) and no sudo to install them as root" >&2
            [[ ${#missing[@]} -gt 0 ]] && exit 1
        fi
        as_root=(sudo)
    fi
    if [[ ${#missing[@]} -gt 0 ]]; then
        echo "install-deps: installing ${missing[*]}"
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
    if [[ ${#optional_missing[@]} -gt 0 ]]; then
        echo "install-deps: installing ${optional_missing[*]} (for the browser tests)"
        if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
            "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
                "${optional_missing[@]}"; }; then
            echo "install-deps: ${optional_missing[*]} could not be installed; the browser tests will be skipped" >&2
        fi
    fi
fi

if [[ $want_browser -eq 1 ]]; then
    install_browser_packages
fi
