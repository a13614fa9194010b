// Models whose vertices carry position and texture coordinate only: without normals they
// are lit flat, each face by its own normal.

glsl {
    const bool HasNormals = false;
    const bool HasTangentFrame = false;
}

glsl vertex {
    in vec3 POSITION;
    in vec2 TEXCOORD;

    void ReadVertex(out vec3 p, out vec3 n, out vec3 t, out vec3 b, out vec2 uv)
    {
        p = POSITION;
        n = vec3(0.0);
        t = vec3(0.0);
        b = vec3(0.0);
        uv = TEXCOORD;
    }

    vec4 ReadColour() { return vec4(1.0); }
}

include "ModelLighting.fxh";
