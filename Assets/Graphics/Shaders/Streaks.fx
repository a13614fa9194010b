// Ribbon trails: each point of the trail carries the values of the point it joins and is
// drawn as one instance of a four-corner strip, the quad that spans the segment between the
// two, its sides along the points' normals and its width their widths. Points without a
// normal (the head and the newest point) give a segment of no width, so those links stay
// invisible. The points are already in world space; "World" holds the owner's axes.

mat4 World;
mat4 View;
mat4 Projection;
vec3 EyePosition;

glsl vertex {
in vec3 POSITION;
in vec3 NEXTPOSITION;
in vec3 NORMAL;
in vec3 NEXTNORMAL;
in vec3 UP;
in vec3 NEXTUP;
in float WIDTH;
in float NEXTWIDTH;
in float TIME;
in float ALPHA;
in float NEXTALPHA;
in vec3 COLOR;

out float gAlpha;
out float gAcross;
out vec3 gColour;

// Corners 0 and 1 are the point's sides, 2 and 3 those of the point it joins.
void StreakVS()
{
    vec3 side = NORMAL * (0.5 * WIDTH);
    vec3 nextSide = NEXTNORMAL * (0.5 * NEXTWIDTH);
    bool far = gl_VertexID >= 2;
    gAcross = (gl_VertexID & 1) == 1 ? 1.0 : -1.0;
    gAlpha = far ? NEXTALPHA : ALPHA;
    gColour = COLOR;
    vec3 p = far ? (gAcross > 0.0 ? NEXTPOSITION + nextSide : NEXTPOSITION - nextSide)
                 : (gAcross > 0.0 ? POSITION + side : POSITION - side);
    gl_Position = Projection * (View * vec4(p, 1.0));
    // A link of no width or no opacity at both ends draws nothing: its corners go behind
    // the near plane, where the whole quad is clipped away.
    if ((dot(side, side) == 0.0 && dot(nextSide, nextSide) == 0.0) || (ALPHA <= 0.0 && NEXTALPHA <= 0.0))
        gl_Position = vec4(0.0, 0.0, -1.0, 1.0);
}
}

glsl fragment {
in float gAlpha;
in float gAcross;
in vec3 gColour;
layout(location = 0) out vec4 FragColour;
// Trails are drawn with the velocity target bound too (see Particle.fx): alpha 0 under the
// additive blend keeps the velocity behind the ribbon instead of leaving it undefined.
layout(location = 1) out vec4 Velocity;

void StreakPS()
{
    // Brightest along the middle of the ribbon, soft at its edges.
    float edge = 1.0 - gAcross * gAcross;
    FragColour = vec4(gColour, clamp(gAlpha, 0.0, 1.0) * edge);
    Velocity = vec4(0.0);
}
}

technique Render {
    pass {
        VertexShader = StreakVS;
        PixelShader = StreakPS;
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
