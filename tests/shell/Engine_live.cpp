// The engine on Mesa llvmpipe through SDL's offscreen driver: creation from a set-up, the
// device's sRGB back buffer cleared and marked in its top-left quarter, presented and read
// back from the window upright; the frame's lists emptied at present; resizing, and a size
// the device refuses; pacing; and the refusal without OpenGL 4.5.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "shell/ClientSize.h"
#include "shell/Engine.h"

namespace {

// The session name is not just filler: one test expects it back as the window's title.
Setup TestSetup(int width, int height)
{
    Setup setup;
    setup.sessionName = "EngineLiveTest";
    setup.windowed = true;
    setup.width = width;
    setup.height = height;
    setup.colourDepth = 16;  // the depths change nothing
    setup.stencilDepth = 0;
    setup.zBufferDepth = 16;
    return setup;
}

// Draws a solid colour over the top-left quarter of what the game calls the screen
// (clip x in [-1, 0], y in [0, 1], y up), through the same clip-space conventions the
// renderer will use.
void DrawTopLeftQuarter(float red, float green, float blue)
{
    // Needs no vertex buffer: ids 0 to 3 give the corners (0,0), (1,0), (0,1), (1,1), and taking 1
    // from x makes them (-1,0), (0,0), (-1,1), (0,1), in the order a triangle strip wants.
    const char* vertexSource = R"(#version 450 core
        void main() {
            vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
            gl_Position = vec4(corner.x - 1.0, corner.y, 0.5, 1.0);
        })";
    const char* fragmentSource = R"(#version 450 core
        uniform vec3 colour;
        out vec4 result;
        void main() { result = vec4(colour, 1.0); })";
    GLuint program = glCreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here; it goes when the program does.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // In a helper this returns from the helper alone. The calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(linked);
    GLuint vertexArray = 0;
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glCreateVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glUseProgram(program);
    glUniform3f(glGetUniformLocation(program, "colour"), red, green, blue);
    // With culling and depth testing off, neither the strip's winding nor its depth of 0.5 can
    // hide it. Both stay off after the call.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

struct Rgb {
    int r, g, b;
};

// The window's pixels with row 0 at the top.
std::vector<Rgb> ReadWindow(int width, int height)
{
    std::vector<unsigned char> raw(size_t(width) * height * 4);
    // Framebuffer 0 is the window itself, so this reads what Present delivered and not the
    // device's back buffer texture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    std::vector<Rgb> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // GL hands over the bottom row first, so the rows are turned round: at a height of
            // 120, y = 0 takes row 119.
            const unsigned char* p = &raw[(size_t(height - 1 - y) * width + x) * 4];
            pixels[size_t(y) * width + x] = {p[0], p[1], p[2]};
        }
    return pixels;
}

// One step of slack per channel allows for rounding in the sRGB encoding.
void ExpectColour(Rgb actual, Rgb expected, const std::string& where)
{
    EXPECT_NEAR(actual.r, expected.r, 1) << where;
    EXPECT_NEAR(actual.g, expected.g, 1) << where;
    EXPECT_NEAR(actual.b, expected.b, 1) << where;
}

class EngineLive : public ::testing::Test {
protected:
    // Runs after a failed assertion as well, so no engine leaks into the next test. It also runs
    // where creation failed, so Shutdown has to accept that there is no engine.
    void TearDown() override { Engine::Shutdown(); }
};

}  // namespace

// First in the file: the driver reads the version override when it first opens.
TEST_F(EngineLive, WithoutOpenGl45TheFeatureLevelBoxIsShownAndCreationFails)
{
    ::setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
    std::vector<std::pair<std::string, std::string>> shown;
    // The sink holds a reference to the local list, so the previous one is put back before any
    // assertion could leave the test early.
    MessageBox::Sink previous = MessageBox::SetSink(
        [&](const std::string& text, const std::string& caption) { shown.emplace_back(text, caption); });
    Window* window = nullptr;
    bool created = Engine::Create(window, TestSetup(64, 48));
    MessageBox::SetSink(previous);
    ::unsetenv("MESA_GL_VERSION_OVERRIDE");

    EXPECT_FALSE(created);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(Engine::GetInstance(), nullptr);
    // Fatal, because the next lines index the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Direct3D Feature Level 11 unsupported");
    EXPECT_EQ(shown[0].second, "");
}

TEST_F(EngineLive, ClearedFrameWithATopLeftMarkerReachesTheWindowUpright)
{
    const int width = 160, height = 120;
    Window* window = nullptr;
    ASSERT_TRUE(Engine::Create(window, TestSetup(width, height)));
    Engine& engine = *Engine::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(engine.GetWidth(), width);
    EXPECT_EQ(engine.GetHeight(), height);
    EXPECT_EQ(clientSize.width, width);
    // The aspect is height over width: 120 / 160 = 0.75.
    EXPECT_FLOAT_EQ(engine.aspect, 0.75f);
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "EngineLiveTest");

    gpu::Device& device = *engine.GetDevice();
    EXPECT_EQ(gpu::GetDevice(), &device);
    gpu::TextureDesc colourDesc = device.GetTextureDesc(device.GetBackBuffer());
    gpu::TextureDesc depthDesc = device.GetTextureDesc(device.GetDepthBuffer());
    EXPECT_EQ(colourDesc.format, gpu::Format::R8G8B8A8_UNORM_SRGB);
    EXPECT_EQ(depthDesc.format, gpu::Format::D24_UNORM_S8_UINT);
    EXPECT_EQ(colourDesc.width, width);
    EXPECT_EQ(colourDesc.height, height);
    gpu::Viewport viewport = device.GetViewport();
    EXPECT_EQ(viewport.width, float(width));
    EXPECT_EQ(viewport.height, float(height));

    const gpu::TargetView colour{device.GetBackBuffer()};
    const gpu::TargetView depth{device.GetDepthBuffer()};
    // The marker helper binds no framebuffer and sets no viewport, so the targets chosen here,
    // with the device's current viewport, decide where it lands.
    device.SetRenderTargets(&colour, 1, depth);
    const float clearColour[4] = {0.5f, 0.25f, 0.0f, 1.0f};  // linear values, stored sRGB-encoded
    device.ClearColour(colour, clearColour);
    device.ClearDepthStencil(depth, true, 1.0f, true, 0);
    DrawTopLeftQuarter(0.0f, 1.0f, 0.0f);
    engine.Present();
    // GL keeps an error until it is read, so this one call covers the clears, the draw and the
    // present.
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    std::vector<Rgb> pixels = ReadWindow(width, height);
    auto at = [&](int x, int y) { return pixels[size_t(y) * width + x]; };
    // The clear colour after sRGB encoding: linear 0.5 becomes about 0.735, or 188 of 255, and
    // linear 0.25 about 0.537, or 137. Without the encoding they would read about 128 and 64.
    const Rgb clear{188, 137, 0};
    const Rgb marker{0, 255, 0};
    ExpectColour(at(width / 4, height / 4), marker, "top-left quarter");
    ExpectColour(at(0, 0), marker, "top-left corner");
    // The marker covers x 0 to 79 and y 0 to 59. This pixel, (79, 59), is its last, and the next
    // two checks step just outside it, so an offset of a single pixel shows.
    ExpectColour(at(width / 2 - 1, height / 2 - 1), marker, "inner corner of the marker");
    ExpectColour(at(width / 2, height / 2 - 1), clear, "right of the marker");
    ExpectColour(at(width / 2 - 1, height / 2), clear, "below the marker");
    ExpectColour(at(3 * width / 4, height / 4), clear, "top-right quarter");
    // An image presented upside down would put the marker here.
    ExpectColour(at(width / 4, 3 * height / 4), clear, "bottom-left quarter");
    ExpectColour(at(width - 1, height - 1), clear, "bottom-right corner");
}

TEST_F(EngineLive, PresentEmptiesTheFramesSpritesAndTexts)
{
    Window* window = nullptr;
    ASSERT_TRUE(Engine::Create(window, TestSetup(64, 48)));
    Engine& engine = *Engine::GetInstance();
    for (int i = 0; i < 3; ++i) engine.spriteBatch.instances.Add(SpriteInstance());
    TextEntry entry;
    entry.text = "queued this frame";
    engine.textList.entries.Add(entry);
    engine.textList.entries.Add(entry);
    // Noted before the present, to tell a list that was emptied from one whose storage was freed.
    const int spriteCapacity = engine.spriteBatch.instances.capacity;

    engine.Present();
    EXPECT_EQ(engine.spriteBatch.instances.count, 0);
    EXPECT_EQ(engine.textList.entries.count, 0);
    // The storage stays for the next frame's sprites.
    EXPECT_EQ(engine.spriteBatch.instances.capacity, spriteCapacity);
}

TEST_F(EngineLive, ResizeRebuildsTheBackBufferViewportAndAspect)
{
    Window* window = nullptr;
    ASSERT_TRUE(Engine::Create(window, TestSetup(200, 100)));
    Engine& engine = *Engine::GetInstance();
    EXPECT_FLOAT_EQ(engine.aspect, 0.5f);

    engine.Resize(1024, 768);
    EXPECT_FLOAT_EQ(engine.aspect, 0.75f);
    EXPECT_EQ(engine.GetWidth(), 1024);
    EXPECT_EQ(engine.GetHeight(), 768);
    gpu::Device& device = *engine.GetDevice();
    // One texture is asked for its width and the other for its height, so a rebuild that missed
    // either of them is caught.
    EXPECT_EQ(device.GetTextureDesc(device.GetBackBuffer()).width, 1024);
    EXPECT_EQ(device.GetTextureDesc(device.GetDepthBuffer()).height, 768);
    EXPECT_EQ(device.GetViewport().width, 1024.0f);
    EXPECT_EQ(device.GetViewport().height, 768.0f);

    // A zero width, a zero height and negative sizes are tried in turn on the same engine. After
    // each one the size, back buffer and aspect must still be those of 1024 by 768.
    for (auto [w, h] : {std::pair{0, 768}, std::pair{1024, 0}, std::pair{-1, -1}}) {
        engine.Resize(w, h);
        EXPECT_EQ(engine.GetWidth(), 1024);
        EXPECT_EQ(device.GetTextureDesc(device.GetBackBuffer()).height, 768);
        EXPECT_FLOAT_EQ(engine.aspect, 0.75f);
    }
}

TEST_F(EngineLive, AResizeTheDeviceRefusesLeavesAWholeFrameAtTheSizeItHad)
{
    Window* window = nullptr;
    ASSERT_TRUE(Engine::Create(window, TestSetup(200, 100)));
    Engine& engine = *Engine::GetInstance();
    gpu::Device& device = *engine.GetDevice();
    // Everything that follows the frame's size, and what it should be.
    auto expectSize = [&](int w, int h, const char* when) {
        // The checks sit on the same lines for every call, so the trace tells which resize a
        // failure belongs to.
        SCOPED_TRACE(when);
        EXPECT_EQ(clientSize.width, w);
        EXPECT_EQ(clientSize.height, h);
        EXPECT_FLOAT_EQ(engine.aspect, float(h) / float(w));
        EXPECT_EQ(device.GetViewport().width, float(w));
        EXPECT_EQ(device.GetViewport().height, float(h));
        EXPECT_EQ(device.GetTextureDesc(device.GetBackBuffer()).width, w);
        EXPECT_EQ(device.GetTextureDesc(device.GetDepthBuffer()).height, h);
        // Leaves only the lambda, before the null renderer would be used.
        ASSERT_NE(engine.GetFrameRenderer(), nullptr);
        EXPECT_EQ(engine.GetFrameRenderer()->Width(), w);
        EXPECT_EQ(engine.GetFrameRenderer()->Height(), h);
        EXPECT_EQ(engine.GetFrameRenderer()->GetSceneTarget()->GetSize(), std::make_pair(w, h));
    };

    // An error some earlier GL call left unread is not the rebuild's own.
    glActiveTexture(0);
    // Zero is no texture unit name, so the call above leaves GL_INVALID_ENUM pending. A rebuild
    // that judged itself by glGetError without first draining it would take this good size for a
    // failure.
    clientSize = {640, 480};
    EXPECT_TRUE(engine.Resize(640, 480));
    expectSize(640, 480, "after a resize with an error pending");

    // The main loop writes the window's new size into the client size before it asks.
    clientSize = {1 << 20, 480};
    // The width is 1,048,576. The client size already holds it when Resize is called, so a refusal
    // must also put 640 by 480 back there, which the next check covers.
    EXPECT_FALSE(engine.Resize(1 << 20, 480));
    expectSize(640, 480, "after a refused resize");
    const float red[4] = {1, 0, 0, 1};
    // Painted red so that a zero in the first byte below can only come from the frame drawn after
    // it.
    device.ClearColour({device.GetBackBuffer()}, red);
    engine.RenderFrame();  // no scene: the frame is cleared, as at start-up
    engine.Present();
    std::vector<uint8_t> texels;
    ASSERT_TRUE(device.ReadTexture(device.GetBackBuffer(), 0, 0, texels));
    // Four bytes a texel: 640 * 480 * 4 = 1,228,800. The size also guards the read of the first
    // texel.
    EXPECT_EQ(texels.size(), size_t(640) * 480 * 4);
    EXPECT_EQ(texels[0], 0) << "the frame was not drawn into the kept back buffer";
    // The refused rebuild must have consumed the GL errors it caused itself.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A refusal must not leave the engine stuck: the next valid size has to go through.
    EXPECT_TRUE(engine.Resize(320, 240));
    expectSize(320, 240, "after the next resize the device takes");
}

TEST_F(EngineLive, PresentIsPacedWhereTheSwapDoesNotWait)
{
    Window* window = nullptr;
    ASSERT_TRUE(Engine::Create(window, TestSetup(64, 48)));
    Engine& engine = *Engine::GetInstance();
    double period = engine.GetFramePacer().Period();
    SystemLoopClock clock;
    double start = clock.Now();
    // The offscreen driver's swap never waits: at most a few frames run unpaced.
    const int frames = 24;
    for (int i = 0; i < frames; ++i) engine.Present();
    EXPECT_TRUE(engine.GetFramePacer().IsPacing());
    // Only a lower bound is checked, so a slow machine cannot fail it. The frames that may pass
    // before pacing starts are taken off the 24, and one more as a margin, since n frames in a row
    // span only n - 1 whole periods.
    EXPECT_GE(clock.Now() - start, (frames - FramePacer::kShortFramesToPace - 1) * period);
}

TEST_F(EngineLive, ShutdownClosesTheWindowAndAllowsANewEngine)
{
    Window* window = nullptr;
    ASSERT_TRUE(Engine::Create(window, TestSetup(64, 48)));
    Engine::Shutdown();
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), nullptr);
    EXPECT_EQ(gpu::GetDevice(), nullptr);
    ASSERT_TRUE(Engine::Create(window, TestSetup(80, 60)));
    gpu::Device& device = *Engine::GetInstance()->GetDevice();
    // The width of 80 comes from the second set-up, so the back buffer is a new one and not left
    // from the 64-wide engine.
    EXPECT_EQ(device.GetTextureDesc(device.GetBackBuffer()).width, 80);
}
