// Models whose vertices carry position, normal, texture coordinate, tangent and binormal
// (the COLLADA models). The scene sends the point lights to this effect.

glsl {
    const bool HasNormals = true;
    const bool HasTangentFrame = true;
}

glsl vertex {
    in vec3 POSITION;
    in vec3 NORMAL;
    in vec2 TEXCOORD;
    in vec3 TANGENT;
    in vec3 BINORMAL;

    void ReadVertex(out vec3 p, out vec3 n, out vec3 t, out vec3 b, out vec2 uv)
    {
        p = POSITION;
        n = NORMAL;
        t = TANGENT;
        b = BINORMAL;
        uv = TEXCOORD;
    }

    vec4 ReadColour() { return vec4(1.0); }
}

include "ModelLighting.fxh";
