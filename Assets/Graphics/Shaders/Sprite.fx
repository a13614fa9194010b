// Screen sprites: a quad in overlay units (origin at the client centre, one unit = half
// the client height, y up) placed by World, scaled by Scale about its own origin, and
// mapped to clip space by multiplying x by AspectRatio (client height / width).
// "RenderBar" draws a bar: the quad is filled from its left edge (MinPos.x) to the
// fraction PercentageFilled of its width (Size.x); AlphaBoundaries.x, when positive, is
// the width (overlay units) over which the bar fades out towards its filled end.

mat4  World;
float Scale = 1.0;
float Alpha = 1.0;
float AspectRatio = 0.5625;
float PercentageFilled = 1.0;
vec2  MinPos;
vec2  Size;
vec2  AlphaBoundaries = (-1, -1);

sampler SpriteSampler {
    Filter = Linear;
    AddressU = Clamp;
    AddressV = Clamp;
}
texture2D DiffuseTexture : SpriteSampler;

glsl vertex {
    in vec3 POSITION;
    in vec3 NORMAL;
    in vec2 TEXCOORD;
    out vec2 uv;
    out vec2 local;
    void VS()
    {
        vec4 p = World * vec4(POSITION.xy * Scale, 0.0, 1.0);
        gl_Position = vec4(p.x * AspectRatio, p.y, 0.5, 1.0);
        // The quad's texture coordinate 0 is at its lower corner; images are stored top
        // row first, so v runs downwards on screen.
        uv = vec2(TEXCOORD.x, 1.0 - TEXCOORD.y);
        local = POSITION.xy;
    }
}

glsl fragment {
    in vec2 uv;
    in vec2 local;
    layout(location = 0) out vec4 Colour;
    void PS()
    {
        vec4 c = texture(DiffuseTexture, uv);
        Colour = vec4(c.rgb, c.a * Alpha);
    }
    void PSBar()
    {
        float filled = (local.x - MinPos.x) / max(Size.x, 1e-6);
        if (filled > PercentageFilled) discard;
        vec4 c = texture(DiffuseTexture, uv);
        float fade = 1.0;
        if (AlphaBoundaries.x > 0.0) {
            float end = MinPos.x + Size.x * PercentageFilled;
            fade = clamp((end - local.x) / AlphaBoundaries.x, 0.0, 1.0);
        }
        Colour = vec4(c.rgb, c.a * Alpha * fade);
    }
}

technique Render {
    pass P0 {
        VertexShader = VS;
        PixelShader = PS;
        BlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        SrcBlendAlpha = One;
        DestBlendAlpha = InvSrcAlpha;
        DepthEnable = false;
        DepthWriteMask = Zero;
        CullMode = None;
    }
}

technique RenderBar {
    pass P0 {
        VertexShader = VS;
        PixelShader = PSBar;
        BlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        SrcBlendAlpha = One;
        DestBlendAlpha = InvSrcAlpha;
        DepthEnable = false;
        DepthWriteMask = Zero;
        CullMode = None;
    }
}
