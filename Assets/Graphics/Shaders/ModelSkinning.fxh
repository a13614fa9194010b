// Skinning for the model effects whose vertices carry four bone indexes and weights. No
// skeleton is loaded with a model, so every bone rests at its bind pose (the identity) and
// the blend leaves each vertex where the model file put it.

glsl vertex {
    mat4 BoneTransform(uint bone) { return mat4(1.0); }

    // Weights that add up to nothing leave the vertex rigid; others are normalised.
    void Skin(vec4 weights, uvec4 bones, inout vec3 p, inout vec3 n, inout vec3 t, inout vec3 b)
    {
        float total = weights.x + weights.y + weights.z + weights.w;
        if (total <= 0.0) return;
        mat4 m = (BoneTransform(bones.x) * weights.x + BoneTransform(bones.y) * weights.y +
                  BoneTransform(bones.z) * weights.z + BoneTransform(bones.w) * weights.w) / total;
        p = (m * vec4(p, 1.0)).xyz;
        n = (m * vec4(n, 0.0)).xyz;
        t = (m * vec4(t, 0.0)).xyz;
        b = (m * vec4(b, 0.0)).xyz;
    }
}
