// Skinned models with position, bone weights and indexes, normal and texture coordinate;
// normal maps are applied along a frame taken from the screen derivatives.

glsl {
    const bool HasNormals = true;
    const bool HasTangentFrame = false;
}

include "ModelSkinning.fxh";

glsl vertex {
    in vec3 POSITION;
    in vec4 WEIGHTS;
    in uvec4 BONES;
    in vec3 NORMAL;
    in vec2 TEXCOORD;

    void ReadVertex(out vec3 p, out vec3 n, out vec3 t, out vec3 b, out vec2 uv)
    {
        p = POSITION;
        n = NORMAL;
        t = vec3(0.0);
        b = vec3(0.0);
        uv = TEXCOORD;
        Skin(WEIGHTS, BONES, p, n, t, b);
    }

    vec4 ReadColour() { return vec4(1.0); }
}

include "ModelLighting.fxh";
