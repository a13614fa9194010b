// The back buffer's framebuffer, clears and the blit to the window.
#include "platform/GlBackBuffer.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace {

// Direct3D clears and copies are not limited by write masks or the scissor rectangle;
// this keeps the caller's state and opens everything for one operation.
class OpenWrites {
public:
    // The state is read before anything is changed, and the destructor puts it back when the scope
    // ends, so an instance must exist before an operation touches this state itself. The sRGB
    // switch is only saved here, because Clear turns it on and BlitToWindow turns it off.
    OpenWrites()
    {
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
        srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
    }
    ~OpenWrites()
    {
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
        glDepthMask(depthMask);
        glStencilMask(static_cast<GLuint>(stencilMask));
        if (srgb)
            glEnable(GL_FRAMEBUFFER_SRGB);
        else
            glDisable(GL_FRAMEBUFFER_SRGB);
    }
    OpenWrites(const OpenWrites&) = delete;
    OpenWrites& operator=(const OpenWrites&) = delete;

private:
    GLboolean scissor = GL_FALSE;
    GLboolean colourMask[4] = {};
    GLboolean depthMask = GL_TRUE;
    GLint stencilMask = 0xFF;
    GLboolean srgb = GL_FALSE;
};

}  // namespace

void GlBackBuffer::ConfigureContext()
{
    // Clip-space y of +1 now lands on row 0, so the top of the picture is stored first; the flip
    // in BlitToWindow relies on this.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
}

bool GlBackBuffer::Create(int newWidth, int newHeight)
{
    // Texture storage made this way has a fixed size, so a resize needs new objects. The old ones
    // go before the size is checked: a call with width 0 returns false and leaves no buffer.
    Destroy();
    if (newWidth <= 0 || newHeight <= 0) return false;

    glCreateTextures(GL_TEXTURE_2D, 1, &colour);
    glTextureStorage2D(colour, 1, GL_SRGB8_ALPHA8, newWidth, newHeight);
    glCreateTextures(GL_TEXTURE_2D, 1, &depth);
    glTextureStorage2D(depth, 1, GL_DEPTH24_STENCIL8, newWidth, newHeight);
    glCreateFramebuffers(1, &framebuffer);
    glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, colour, 0);
    glNamedFramebufferTexture(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, depth, 0);

    GLenum status = glCheckNamedFramebufferStatus(framebuffer, GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "back buffer %d x %d: framebuffer incomplete (0x%x)\n", newWidth, newHeight,
                     status);
        Destroy();
        return false;
    }
    width = newWidth;
    height = newHeight;
    return true;
}

void GlBackBuffer::Destroy()
{
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteTextures(1, &colour);
    if (depth) glDeleteTextures(1, &depth);
    // Zeroed names make a second call harmless and turn the clears and the blit into no-ops until
    // the next Create.
    framebuffer = colour = depth = 0;
    width = height = 0;
}

void GlBackBuffer::Bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDepthRangef(0.0f, 1.0f);
    glEnable(GL_FRAMEBUFFER_SRGB);
}

void GlBackBuffer::Clear(float red, float green, float blue, float alpha)
{
    if (!framebuffer) return;
    OpenWrites open;
    // The linear values are encoded only while this is on: 0.5 is stored as about 188 of 255.
    glEnable(GL_FRAMEBUFFER_SRGB);
    const GLfloat value[4] = {red, green, blue, alpha};
    glClearNamedFramebufferfv(framebuffer, GL_COLOR, 0, value);
}

void GlBackBuffer::ClearDepthStencil(float depthValue, int stencil)
{
    if (!framebuffer) return;
    OpenWrites open;
    // Addresses the framebuffer by name, so Bind need not come first and the current binding stays
    // as it is.
    glClearNamedFramebufferfi(framebuffer, GL_DEPTH_STENCIL, 0, depthValue, stencil);
}

void GlBackBuffer::BlitToWindow(int windowWidth, int windowHeight)
{
    if (!framebuffer || windowWidth <= 0 || windowHeight <= 0) return;
    OpenWrites open;
    // Without sRGB conversion the blit copies the stored sRGB bytes to the window as they
    // are, which is what a display of an sRGB swap chain shows.
    glDisable(GL_FRAMEBUFFER_SRGB);
    // At equal sizes each texel maps to one pixel, flipped or not, so nearest copies it exactly.
    GLenum filter = (windowWidth == width && windowHeight == height) ? GL_NEAREST : GL_LINEAR;
    // The window's rows count from the bottom, so the target's y runs from windowHeight down to 0:
    // at equal sizes in a window 600 high, source row 0 goes to window row 599, the top one.
    glBlitNamedFramebuffer(framebuffer, 0, 0, 0, width, height, 0, windowHeight, windowWidth, 0,
                           GL_COLOR_BUFFER_BIT, filter);
}
