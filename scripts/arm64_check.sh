#!/usr/bin/env bash
# Cross-builds the engine, platform, game and scenes libraries and their tests for 64-bit ARM Linux
# (the processor family of Android phones) with Debian's cross compiler and arm64 multi-arch
# libraries, then runs the tests under qemu-user. Slow (a few minutes), so not part of test.sh.
# Needs root or sudo for the packages; adds the arm64 architecture to dpkg once.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

host_packages=(gcc-aarch64-linux-gnu g++-aarch64-linux-gnu qemu-user cmake nlohmann-json3-dev)
arm64_packages=(libbullet-dev:arm64 libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  librecast-dev:arm64)
# OMPL (the parking planner's) and ODE, which it links, cannot be installed for two architectures
# at once: installing their arm64 packages would remove the host's (and break the host build). They
# are unpacked into the build folder instead; their own dependencies install side by side.
unpacked_packages=(libompl-dev:arm64 libompl16:arm64 libode8:arm64)
arm64_packages+=(libboost-filesystem1.74.0:arm64 libboost-serialization1.74.0:arm64 libccd2:arm64)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "arm64_check: adding the arm64 architecture to dpkg"
  $SUDO dpkg --add-architecture arm64
  $SUDO apt-get update -qq
fi
missing=()
for p in "${host_packages[@]}" "${arm64_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "arm64_check: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

dir=build-arm64
root="$PWD/$dir/unpacked"
if [ ! -f "$root/.complete" ]; then
  echo "arm64_check: unpacking ${unpacked_packages[*]} into $root"
  rm -rf "$root" && mkdir -p "$root/debs"
  (cd "$root/debs" && apt-get download -qq "${unpacked_packages[@]}")
  for deb in "$root"/debs/*.deb; do dpkg-deb -x "$deb" "$root"; done
  touch "$root/.complete"
fi
lib="$root/usr/lib/aarch64-linux-gnu"
# A plain RPATH (not RUNPATH) also serves libompl's own need of libode.
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBUSROUTE_BUILD_APP=OFF \
  -DBUSROUTE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUSROUTE_OMPL_LIBRARY="$lib/libompl.so" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,--disable-new-dtags -Wl,-rpath,$lib -Wl,-rpath-link,$lib" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
file "$dir/tests/engine_tests"
ctest --test-dir "$dir" -j "${JOBS:-$(nproc)}" --output-on-failure --timeout 900
