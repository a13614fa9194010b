# Run by Blender (blender -b --python blender-export.py -- in.obj out.dae): imports one OBJ
# into an empty scene and exports it with Blender's COLLADA exporter at its defaults.
import sys

import bpy

source, target = sys.argv[sys.argv.index("--") + 1:]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.wm.obj_import(filepath=source)
bpy.ops.wm.collada_export(filepath=target, triangulate=False, use_texture_copies=False)
