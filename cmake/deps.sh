#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only those missing.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev
          zlib1g-dev libjpeg62-turbo-dev libgcrypt20-dev
          clang libclang-rt-14-dev
          qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6opengl6-dev qt6-svg-dev
          qt6-qpa-plugins qt6-translations-l10n libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0
          xvfb xauth x11-utils libxtst-dev fonts-liberation2 fonts-dejavu-core poppler-utils locales)
# One query for all of them: a fully installed package reads "ii".
installed=" $(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null |
              awk '$2 == "ii" { printf "%s ", $1 }' || true)"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests of the German number format need a German locale, which Debian does not generate.
if ! grep -qix 'de_DE\.utf-\?8' <<<"$(locale -a 2>/dev/null)"; then
  if [ "$(id -u)" = 0 ]; then
    echo "Generating the locale de_DE.UTF-8"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
  else
    echo "Warning: no locale de_DE.UTF-8 and no right to make it; the tests that need it are skipped." >&2
  fi
fi
