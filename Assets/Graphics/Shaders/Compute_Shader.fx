// Handed to the light-ray, luminance and bloom stages, which keep it; no pass of the
// frame runs it. It only has to load.

glsl vertex {
    void NothingVS() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
}

glsl fragment {
    layout(location = 0) out vec4 Colour;
    void NothingPS() { Colour = vec4(0.0); }
}

technique Render {
    pass { VertexShader = NothingVS; PixelShader = NothingPS; }
}
