// Every effect file the game ships compiles on llvmpipe, so that a broken shader never
// lands. The files are found by walking Assets (the committed tree and the game's folder,
// where the build copies it and the generator writes), so new effects are covered as soon
// as they are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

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

TEST(AssetEffects, EveryEffectFileUnderAssetsCompilesAndEveryPassApplies)
{
    GlTestContext context;
    gpu::Device* device = context.Device();
    ASSERT_NE(device, nullptr);

    std::set<std::string> files = EffectFilesUnder(fs::path(STARWAKE_SOURCE_DIR) / "Assets");
    const std::set<std::string> shipped = EffectFilesUnder(fs::path(STARWAKE_BIN_DIR) / "Assets");
    for (const std::string& f : files) EXPECT_TRUE(shipped.count(f)) << f << " is not in the game's folder";
    files.insert(shipped.begin(), shipped.end());
    ASSERT_TRUE(files.count("Graphics/Shaders/Skybox.fx"));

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
                EXPECT_TRUE(technique.GetPassByIndex(p).Apply()) << technique.Name() << " pass " << p;
            }
        }
    }
}

}  // namespace
