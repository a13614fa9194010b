// The frame's back buffer on OpenGL: an sRGB colour texture and a depth-stencil texture
// (24-bit depth, 8-bit stencil) in our own framebuffer object, rows stored top first as
// the game's top-left origin expects, copied to the window with a vertical flip at
// present. Needs a current OpenGL 4.5 context.
#pragma once

class GlBackBuffer {
public:
    // The context state the game's conventions rest on: clip space with the upper-left
    // origin and depth 0..1. Called once per context.
    static void ConfigureContext();

    // The GL objects need the context to be deleted: the owner calls Destroy while it is
    // still current.
    GlBackBuffer() = default;
    GlBackBuffer(const GlBackBuffer&) = delete;
    GlBackBuffer& operator=(const GlBackBuffer&) = delete;

    // (Re)creates both textures and the framebuffer at the given size; false when the
    // size is not positive or the framebuffer is incomplete (nothing is kept then).
    bool Create(int width, int height);
    // Deletes the GL objects; the context must still be current.
    void Destroy();

    // Binds the framebuffer for drawing with a full-size viewport (depth range 0..1) and
    // sRGB encoding of what is written, as an sRGB render-target view does.
    void Bind();
    // Clears colour (linear values, stored sRGB-encoded), ignoring write masks and scissor.
    void Clear(float red, float green, float blue, float alpha);
    // Clears depth and stencil, ignoring write masks and scissor.
    void ClearDepthStencil(float depth, int stencil);
    // Copies the colour to the window's framebuffer, flipped so that row 0 is at the top
    // of the window; scaled when the sizes differ.
    void BlitToWindow(int windowWidth, int windowHeight);

    int Width() const { return width; }
    int Height() const { return height; }
    unsigned Framebuffer() const { return framebuffer; }
    unsigned ColourTexture() const { return colour; }
    unsigned DepthTexture() const { return depth; }

private:
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
};
