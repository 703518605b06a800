#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/install-deps.sh [GROUP...]   (no group: every group)
set -euo pipefail

# The one list of packages, by what needs them. Add new packages here.
declare -A group_packages=(
    [native]="cmake g++ make libgtest-dev libbenchmark-dev nlohmann-json3-dev libtweeny-dev libstb-dev"
    [web]="emscripten nodejs node-acorn googletest"
    [desktop]="libglfw3-dev libgles-dev libgl1-mesa-dri libegl1 libopenal-dev xvfb xauth fonts-wqy-microhei"
)
all_groups=(native web desktop)

groups=("$@")
if [[ ${#groups[@]} -eq 0 ]]; then
    groups=("${all_groups[@]}")
fi

missing=()
for group in "${groups[@]}"; do
    if [[ -z "${group_packages[$group]+set}" ]]; then
        echo "install-deps: unknown group '$group' (known: ${all_groups[*]})" >&2
        exit 2
    fi
    for package in ${group_packages[$group]}; do
        if ! dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed$'; then
            missing+=("$package")
        fi
    done
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: missing packages (${missing[*]}) and no sudo to install them as root" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
