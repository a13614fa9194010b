// Skinned models (the .sdkmesh characters): position, bone weights and indexes, normal,
// texture coordinate and tangent; the binormal is the cross of normal and tangent.

glsl {
    const bool HasNormals = true;
    const bool HasTangentFrame = true;
}

include "ModelSkinning.fxh";

glsl vertex {
    in vec3 POSITION;
    in vec4 WEIGHTS;
    in uvec4 BONES;
    in vec3 NORMAL;
    in vec2 TEXCOORD;
    in vec3 TANGENT;

    void ReadVertex(out vec3 p, out vec3 n, out vec3 t, out vec3 b, out vec2 uv)
    {
        p = POSITION;
        n = NORMAL;
        t = TANGENT;
        b = cross(NORMAL, TANGENT);
        uv = TEXCOORD;
        Skin(WEIGHTS, BONES, p, n, t, b);
    }

    vec4 ReadColour() { return vec4(1.0); }
}

include "ModelLighting.fxh";
