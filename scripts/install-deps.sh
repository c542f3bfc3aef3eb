#!/usr/bin/env bash
# Installs what building, running and testing Brantholm needs (Debian 12, as root).
# Idempotent: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libglib2.0-dev
  libgl1-mesa-dev libglu1-mesa-dev freeglut3-dev mesa-utils libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool
  povray povray-includes
  locales
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-freefont-ttf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales the tests switch to: a decimal comma (number text stays locale
# independent) and Turkish case rules (a dotless lower-case i: file name
# extensions are compared in ASCII).
for want in de_DE tr_TR; do
  if ! locale -a 2>/dev/null | grep -qi "^${want}\.utf-\?8$"; then
    if [[ $(id -u) -eq 0 ]]; then
      sed -i "s/^# *${want}.UTF-8 UTF-8/${want}.UTF-8 UTF-8/" /etc/locale.gen
      grep -q "^${want}.UTF-8 UTF-8" /etc/locale.gen || echo "${want}.UTF-8 UTF-8" >> /etc/locale.gen
      locale-gen >/dev/null
    else
      echo "install-deps: locale ${want}.UTF-8 missing (run as root)" >&2
      exit 1
    fi
  fi
done

# A real Wavefront model for the mesh import tests (CC-BY-SA-4.0). Installing
# the package would pull a game server, so only its model is unpacked.
TESTDATA=/usr/local/share/brantholm-testdata
MODEL=basic_materials_chains.obj
if [[ ! -f "$TESTDATA/$MODEL" ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    work=$(mktemp -d)
    # The package lists may be older than the archive: read them again once.
    if (cd "$work" && { apt-get download -qq minetest-mod-basic-materials ||
                        { apt-get update -qq && apt-get download -qq minetest-mod-basic-materials; }; } &&
        dpkg-deb -x ./*.deb unpacked); then
      install -D -m 644 "$(find "$work/unpacked" -name "$MODEL" | head -n 1)" "$TESTDATA/$MODEL"
    else
      echo "install-deps: the model $MODEL could not be fetched; the test that reads it is skipped" >&2
    fi
    rm -rf "$work"
  else
    echo "install-deps: $TESTDATA/$MODEL missing (run as root)" >&2
    exit 1
  fi
fi
