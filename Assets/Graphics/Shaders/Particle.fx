// Particles: each vertex is one particle, expanded by the geometry shader into a sprite
// facing the camera, turned by the particle's rotation. "Render" blends the particle
// texture over the scene; "RenderColoured" tints it with its colour position in the
// colour ramp and adds it (fire, exhaust, shields glow rather than cover).

mat4 World;
mat4 View;
mat4 Projection;
vec3 EyePosition;
ivec2 TextureSize;

sampler ParticleSampler { Filter = Linear; AddressU = Clamp; AddressV = Clamp; };
sampler RampSampler { Filter = Linear; AddressU = Clamp; AddressV = Clamp; };
texture2D DiffuseTexture : ParticleSampler;
texture2D ColourTexture : RampSampler;

glsl vertex {
in vec3 POSITION;
in vec2 SIZE;
in float ALPHA;
in float COL_POS;
in float ROTATION;

out vec4 vViewPosition;
out vec2 vSize;
out float vAlpha;
out float vColour;
out float vRotation;

void ParticleVS()
{
    vViewPosition = View * vec4(POSITION, 1.0);
    vSize = SIZE;
    vAlpha = ALPHA;
    vColour = COL_POS;
    vRotation = ROTATION;
}
}

glsl geometry {
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;

in vec4 vViewPosition[];
in vec2 vSize[];
in float vAlpha[];
in float vColour[];
in float vRotation[];

out vec2 gUV;
out float gAlpha;
out float gColour;

void ParticleGS()
{
    // Particles that have faded out or shrunk away make no sprite.
    if (vAlpha[0] <= 0.0 || vSize[0].x <= 0.0 || vSize[0].y <= 0.0) return;
    vec2 extent = vSize[0] * 0.5;
    // Keep the texture's own proportions: the size is the sprite's height.
    if (TextureSize.x > 0 && TextureSize.y > 0) extent.x *= float(TextureSize.x) / float(TextureSize.y);
    float c = cos(vRotation[0]);
    float s = sin(vRotation[0]);
    const vec2 corners[4] = vec2[4](vec2(-1.0, 1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, -1.0));
    for (int i = 0; i < 4; ++i) {
        vec2 k = corners[i] * extent;
        vec2 turned = vec2(c * k.x - s * k.y, s * k.x + c * k.y);
        gl_Position = Projection * vec4(vViewPosition[0].xy + turned, vViewPosition[0].z, 1.0);
        gUV = vec2(0.5 + 0.5 * corners[i].x, 0.5 - 0.5 * corners[i].y);
        gAlpha = vAlpha[0];
        gColour = vColour[0];
        EmitVertex();
    }
    EndPrimitive();
}
}

glsl fragment {
in vec2 gUV;
in float gAlpha;
in float gColour;
layout(location = 0) out vec4 FragColour;
// The scene pass draws particles with the velocity target bound as well: an output left
// unwritten there is undefined and turned into streaks by the motion blur. Alpha 0 under
// either blend leaves the velocity of what lies behind the particle as it was.
layout(location = 1) out vec4 Velocity;

void ParticlePS()
{
    vec4 t = texture(DiffuseTexture, gUV);
    FragColour = vec4(t.rgb, t.a * clamp(gAlpha, 0.0, 1.0));
    Velocity = vec4(0.0);
}

void ParticleColouredPS()
{
    vec4 t = texture(DiffuseTexture, gUV);
    vec4 c = texture(ColourTexture, vec2(clamp(gColour, 0.0, 1.0), 0.5));
    FragColour = vec4(t.rgb * c.rgb, t.a * c.a * clamp(gAlpha, 0.0, 1.0));
    Velocity = vec4(0.0);
}
}

technique Render {
    pass {
        VertexShader = ParticleVS;
        GeometryShader = ParticleGS;
        PixelShader = ParticlePS;
        BlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        SrcBlendAlpha = Zero;
        DestBlendAlpha = One;
        DepthEnable = true;
        DepthWriteMask = Zero;
        CullMode = None;
    }
}

technique RenderColoured {
    pass {
        VertexShader = ParticleVS;
        GeometryShader = ParticleGS;
        PixelShader = ParticleColouredPS;
        BlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = One;
        SrcBlendAlpha = Zero;
        DestBlendAlpha = One;
        DepthEnable = true;
        DepthWriteMask = Zero;
        CullMode = None;
    }
}
