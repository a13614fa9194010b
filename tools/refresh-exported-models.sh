#!/usr/bin/env bash
# Refreshes the COLLADA files of Assets/Graphics/Models/Exported from the OBJ sources
# beside this script, as artists' tools of Debian 12 write them: a model converter
# (assimp-utils, "<name>.dae") and a modelling program (Blender, "<name>Blender.dae").
# Installs both when missing. Run by hand when the sources change, never in CI, after a
# build: the exporters keep only textures they can find, so the generated ones are taken
# from build/bin. Time stamps are fixed so that an unchanged source changes no byte.
set -euo pipefail
cd "$(dirname "$0")/.."
textures=${1:-build/bin/Assets/Graphics/Models/Exported}
[ -d "$textures" ] || { echo "no generated textures in $textures: build first"; exit 1; }
missing=()
command -v assimp >/dev/null || missing+=(assimp-utils)
command -v blender >/dev/null || missing+=(blender)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
out=Assets/Graphics/Models/Exported
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$textures"/*.png "$textures"/*.jpg "$textures"/*.bmp "$textures"/*.tga "$textures"/*.dds "$work"/
fix_dates() { sed -E 's#<(created|modified)>[^<]*</#<\1>2000-01-01T00:00:00</#' "$1" > "$2"; }
for obj in tools/exported-models/*.obj; do
  name=$(basename "$obj" .obj)
  cp tools/exported-models/"$name".obj tools/exported-models/"$name".mtl "$work"/
  (cd "$work" && assimp export "$name.obj" "$name.dae" >/dev/null)
  fix_dates "$work/$name.dae" "$out/$name.dae"
  (cd "$work" && blender -b --factory-startup -noaudio --python "$OLDPWD/tools/exported-models/blender-export.py" \
    -- "$name.obj" "${name}Blender.dae" >/dev/null)
  fix_dates "$work/${name}Blender.dae" "$out/${name}Blender.dae"
  echo "wrote $out/$name.dae and $out/${name}Blender.dae"
done
