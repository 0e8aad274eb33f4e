#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
# Safe to run again: it does nothing once everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  libmpg123-dev libmp3lame-dev espeak-ng libcairo2-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libutf8proc-dev
  libcpp-httplib-dev libssl-dev openssl sqlite3
  xvfb x11-apps imagemagick
  clang libclang-rt-14-dev
  locales
)

# The fixed-culture number tests switch to a German locale (decimal comma) and need it built.
german=de_DE.UTF-8
has_german() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && has_german && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! has_german; then
  echo "Generating the $german locale"
  # Listed in locale.gen too, so that a later locale-gen (which rebuilds every locale from that
  # list) keeps it.
  if [ -f /etc/locale.gen ] && ! grep -qx "$german UTF-8" /etc/locale.gen; then
    if grep -qx "# *$german UTF-8" /etc/locale.gen; then
      "${as_root[@]}" sed -i "s/^# *$german UTF-8\$/$german UTF-8/" /etc/locale.gen
    else
      echo "$german UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  fi
  "${as_root[@]}" localedef -i de_DE -c -f UTF-8 "$german"
fi
