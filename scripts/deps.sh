#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/deps.sh [test|bench|fuzz]...
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config git zlib1g-dev libjpeg62-turbo-dev
      libsquish-dev libsdl2-dev libepoxy-dev libegl-dev glslang-tools libpng-dev espeak-ng)
for what in "$@"; do
  case "$what" in
    # The sanitizer tests build with clang (its runtimes in libclang-rt-dev,
    # the symbolizer for their reports in llvm).
    # The OpenGL tests run on Mesa's software rasterizer, the window test
    # on an Xvfb server.
    test) pkgs+=(clang libclang-rt-dev llvm lld libgtest-dev libgmock-dev libbenchmark-dev liblzo2-dev liblz4-dev nettle-dev libfmt-dev
                 libgl1-mesa-dri libegl-mesa0 xvfb xauth) ;;
    # The match profile (scripts/profile_match.sh) runs under callgrind; the
    # math kernels' benchmark also measures against glm.
    bench) pkgs+=(libbenchmark-dev liblzo2-dev liblz4-dev nettle-dev libfmt-dev valgrind libglm-dev) ;;
    fuzz) pkgs+=(clang libclang-rt-dev) ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
