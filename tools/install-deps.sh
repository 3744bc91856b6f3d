#!/usr/bin/env bash
# Installs the Debian packages of deps/debian.txt that are missing, and the
# locale with a decimal comma that the tests use (de_DE.UTF-8).
# Runs apt-get update once, and only when something has to be installed.
set -euo pipefail
list="$(dirname "$0")/../deps/debian.txt"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  case "$pkg" in \#*) continue ;; esac
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$pkg")
done < "$list"

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# locale-gen builds the locales named in /etc/locale.gen (and drops others
# from the archive), so the wanted one is added there rather than built
# alone.
comma_locale="de_DE.UTF-8 UTF-8"
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Making the locale ${comma_locale%% *}"
  if ! grep -qx "$comma_locale" /etc/locale.gen 2>/dev/null; then
    echo "$comma_locale" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
fi
