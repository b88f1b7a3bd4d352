#!/bin/sh
# Installs the Debian packages the build, the tests and the demo need, only
# those that are missing. Uses sudo when not run as root.
set -eu

PACKAGES="cmake ninja-build g++ clang lld pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools \
libqt5svg5-dev libcurl4-openssl-dev xvfb xauth fonts-dejavu-core fonts-lato fonts-inter fonts-wqy-microhei fonts-noto-color-emoji python3"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi
