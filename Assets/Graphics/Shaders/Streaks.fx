// Ribbon trails: each vertex is one point of the trail carrying the values of the point
// it joins; the geometry shader spans the segment between the two as a quad, its sides
// along the points' normals and its width their widths. Points without a normal (the
// head and the newest point) give a segment of no width, so those links stay invisible.
// The points are already in world space; "World" holds the owner's axes.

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

out vec3 vPosition;
out vec3 vNextPosition;
out vec3 vSide;
out vec3 vNextSide;
out vec2 vAlpha;
out vec3 vColour;

void StreakVS()
{
    vPosition = POSITION;
    vNextPosition = NEXTPOSITION;
    vSide = NORMAL * (0.5 * WIDTH);
    vNextSide = NEXTNORMAL * (0.5 * NEXTWIDTH);
    vAlpha = vec2(ALPHA, NEXTALPHA);
    vColour = COLOR;
}
}

glsl geometry {
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;

in vec3 vPosition[];
in vec3 vNextPosition[];
in vec3 vSide[];
in vec3 vNextSide[];
in vec2 vAlpha[];
in vec3 vColour[];

out float gAlpha;
out float gAcross;
out vec3 gColour;

void Corner(vec3 p, float alpha, float across)
{
    gl_Position = Projection * (View * vec4(p, 1.0));
    gAlpha = alpha;
    gAcross = across;
    gColour = vColour[0];
    EmitVertex();
}

void StreakGS()
{
    if (dot(vSide[0], vSide[0]) == 0.0 && dot(vNextSide[0], vNextSide[0]) == 0.0) return;
    if (vAlpha[0].x <= 0.0 && vAlpha[0].y <= 0.0) return;
    Corner(vPosition[0] - vSide[0], vAlpha[0].x, -1.0);
    Corner(vPosition[0] + vSide[0], vAlpha[0].x, 1.0);
    Corner(vNextPosition[0] - vNextSide[0], vAlpha[0].y, -1.0);
    Corner(vNextPosition[0] + vNextSide[0], vAlpha[0].y, 1.0);
    EndPrimitive();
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
        GeometryShader = StreakGS;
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
