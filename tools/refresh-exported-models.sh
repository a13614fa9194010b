#!/usr/bin/env bash
# Refreshes the COLLADA files a model converter writes (Assets/Graphics/Models/Exported)
# from the OBJ sources beside this script, with Debian's assimp-utils, which this script
# installs when missing. Run by hand when the sources change; never in CI. The converter's
# time stamps are fixed so that a refresh of unchanged sources changes no byte.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v assimp >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  $sudo apt-get install -y --no-install-recommends assimp-utils
fi
out=Assets/Graphics/Models/Exported
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for obj in tools/exported-models/*.obj; do
  name=$(basename "$obj" .obj)
  cp tools/exported-models/"$name".* "$work"/
  (cd "$work" && assimp export "$name.obj" "$name.dae" >/dev/null)
  sed -E 's#<(created|modified)>[^<]*</#<\1>2000-01-01T00:00:00</#' "$work/$name.dae" > "$out/$name.dae"
  echo "wrote $out/$name.dae"
done
