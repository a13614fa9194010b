// Every effect file the game ships compiles on llvmpipe, so that a broken shader never
// lands, and every pass, once applied, leaves GL ready to draw with it: its program bound
// and valid in the state the pass set, and the variable block laid out in the GLSL exactly
// as the effect writes it (offsets, array and matrix strides, size). The files are found by
// walking Assets (the committed tree and the game's folder, where the build copies it and
// the generator writes), so new effects are covered as soon as they are added.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "platform/gpu/FxEffect.h"
#include "support/GlTestContext.h"

namespace {

namespace fs = std::filesystem;

// Paths below Assets of every file with the extension .fx, in any case.
std::set<std::string> EffectFilesUnder(const fs::path& assets)
{
    std::set<std::string> found;
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(assets, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".fx") found.insert(fs::relative(entry.path(), assets).generic_string());
    }
    return found;
}

// The bound program after a pass was applied: linked, valid in the GL state the pass left,
// and its uniform block the one the effect fills, member by member. Counts what it compared.
struct Compared {
    int members = 0, arrays = 0, matrices = 0;
};

void ExpectReadyToDraw(gpu::FxEffect& effect, Compared& compared)
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    ASSERT_NE(program, 0);
    GLint status = 0;
    glGetProgramiv(GLuint(program), GL_LINK_STATUS, &status);
    EXPECT_EQ(status, GL_TRUE);
    glValidateProgram(GLuint(program));
    glGetProgramiv(GLuint(program), GL_VALIDATE_STATUS, &status);
    if (status != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(GLuint(program), sizeof log, nullptr, log);
        ADD_FAILURE() << "the program does not validate: " << log;
    }

    const GLuint block = glGetUniformBlockIndex(GLuint(program), "EffectVariables");
    if (block != GL_INVALID_INDEX) {
        GLint size = 0, binding = -1, count = 0;
        glGetActiveUniformBlockiv(GLuint(program), block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        glGetActiveUniformBlockiv(GLuint(program), block, GL_UNIFORM_BLOCK_BINDING, &binding);
        glGetActiveUniformBlockiv(GLuint(program), block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &count);
        EXPECT_EQ(binding, 0);
        EXPECT_LE(size, effect.BlockSize()) << "the GLSL reads past the effect's block";
        GLint buffer = 0, bufferSize = 0;
        glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 0, &buffer);
        ASSERT_NE(buffer, 0) << "no buffer behind the block";
        glGetNamedBufferParameteriv(GLuint(buffer), GL_BUFFER_SIZE, &bufferSize);
        EXPECT_GE(bufferSize, size);

        std::vector<GLint> indices(size_t(std::max(count, 0)));
        if (count > 0)
            glGetActiveUniformBlockiv(GLuint(program), block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES,
                                      indices.data());
        for (GLint index : indices) {
            const GLuint u = GLuint(index);
            char raw[256] = {};
            glGetActiveUniformName(GLuint(program), u, sizeof raw, nullptr, raw);
            std::string name = raw;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
            GLint offset = -1, arrayStride = 0, matrixStride = 0;
            glGetActiveUniformsiv(GLuint(program), 1, &u, GL_UNIFORM_OFFSET, &offset);
            glGetActiveUniformsiv(GLuint(program), 1, &u, GL_UNIFORM_ARRAY_STRIDE, &arrayStride);
            glGetActiveUniformsiv(GLuint(program), 1, &u, GL_UNIFORM_MATRIX_STRIDE, &matrixStride);
            const gpu::FxVariable variable = effect.GetVariableByName(name);
            ASSERT_TRUE(variable.IsValid()) << name << " is in the GLSL block but not in the effect";
            const gpu::FxLayout layout = variable.Layout();
            EXPECT_EQ(offset, layout.offset) << name;
            ++compared.members;
            // GL reports 0 for what is not an array or not a matrix.
            if (arrayStride > 0) {
                EXPECT_EQ(arrayStride, layout.elementStride) << name;
                ++compared.arrays;
            }
            if (matrixStride > 0) {
                EXPECT_EQ(matrixStride, layout.columnStride) << name;
                ++compared.matrices;
            }
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(AssetEffects, EveryEffectFileUnderAssetsCompilesAndEveryPassIsReadyToDraw)
{
    GlTestContext context;
    gpu::Device* device = context.Device();
    ASSERT_NE(device, nullptr);

    std::set<std::string> files = EffectFilesUnder(fs::path(STARWAKE_SOURCE_DIR) / "Assets");
    const std::set<std::string> shipped = EffectFilesUnder(fs::path(STARWAKE_BIN_DIR) / "Assets");
    for (const std::string& f : files) EXPECT_TRUE(shipped.count(f)) << f << " is not in the game's folder";
    files.insert(shipped.begin(), shipped.end());
    ASSERT_TRUE(files.count("Graphics/Shaders/Skybox.fx"));

    Compared compared;
    for (const std::string& relative : files) {
        SCOPED_TRACE(relative);
        // Opened as the game names it: relative to its folder, with backslashes.
        std::string gamePath = "Assets/" + relative;
        std::replace(gamePath.begin(), gamePath.end(), '/', '\\');
        std::string error;
        std::unique_ptr<gpu::FxEffect> effect = gpu::FxEffect::Create(*device, gamePath, error);
        ASSERT_NE(effect, nullptr) << error;
        EXPECT_GT(effect->TechniqueCount(), 0);
        for (int t = 0; t < effect->TechniqueCount(); ++t) {
            gpu::FxTechnique technique = effect->GetTechniqueByIndex(t);
            EXPECT_GT(technique.PassCount(), 0) << technique.Name();
            for (int p = 0; p < technique.PassCount(); ++p) {
                SCOPED_TRACE(technique.Name() + " pass " + std::to_string(p));
                ASSERT_TRUE(technique.GetPassByIndex(p).Apply());
                ExpectReadyToDraw(*effect, compared);
            }
        }
    }
    // The game's effects have matrices and arrays in their blocks: the comparison saw them.
    EXPECT_GT(compared.members, 0);
    EXPECT_GT(compared.arrays, 0);
    EXPECT_GT(compared.matrices, 0);
}

}  // namespace
