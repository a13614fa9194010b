// The sky around the camera: a unit cube centred on the eye (the scene moves World with
// the camera), drawn at the far plane and sampling the level's cube map "SkyMap" along
// the direction from the centre. Only the rotation of the view counts, so the sky stays
// at infinity. Depth is tested but never written: the sky lies behind everything.

mat4 World;
mat4 View;
mat4 Projection;

sampler SkySampler {
    Filter = Linear;
    AddressU = Clamp;
    AddressV = Clamp;
    AddressW = Clamp;
}

textureCube SkyMap : SkySampler;

glsl vertex {
    in vec3 POSITION;
    out vec3 skyDirection;

    void SkyboxVS()
    {
        skyDirection = POSITION;
        vec4 world = World * vec4(POSITION, 1.0);
        vec4 clip = Projection * (View * world);
        // z = w puts every vertex on the far plane (depth 1).
        gl_Position = clip.xyww;
    }
}

glsl fragment {
    in vec3 skyDirection;
    layout(location = 0) out vec4 Colour;
    // Drawn with the scene's velocity target bound: the sky at infinity stands still.
    layout(location = 1) out vec4 Velocity;

    void SkyboxPS()
    {
        Colour = vec4(texture(SkyMap, normalize(skyDirection)).rgb, 1.0);
        Velocity = vec4(0.0);
    }
}

technique Render {
    pass {
        VertexShader = SkyboxVS;
        PixelShader = SkyboxPS;
        DepthEnable = true;
        DepthWriteMask = Zero;
        DepthFunc = LessEqual;
        // Seen from inside, the cube's faces turn their backs to the eye.
        CullMode = None;
    }
}
