// Shared by the HUD tests: the overlay over a recording GPU device on a 1280 x 720 client,
// the real input over a scripted keyboard, the sound engine over a recording layer with
// the game's sound lists, and the panel settings files of this folder's fixtures.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/KeyCodes.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "shell/ClientSize.h"
#include "shell/MessageHub.h"

// Positions compared exactly, printed as (x, y) when they differ.
inline bool operator==(const Vector2& a, const Vector2& b)
{
    return a.x == b.x && a.y == b.y;
}
inline void PrintTo(const Vector2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}

namespace hud_test {

inline std::string Fixture(const std::string& name)
{
    return std::string(STARWAKE_TEST_DIR) + "/fixtures/hud/" + name;
}

class HudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageHub::Create();
        overlay = std::make_unique<OverlayServicesFixture>(1280, 720);
    }
    void TearDown() override { overlay.reset(); }

    // A new frame's input with exactly these keys held.
    void Keys(std::initializer_list<int> held = {})
    {
        overlay->keys.ReleaseAllKeys();
        for (int key : held) overlay->keys.SetKey(key, true);
        overlay->input.Update(0.016f);
    }
    void ClearFrame()
    {
        overlay->batch.Clear();
        overlay->texts.Clear();
    }
    int SpriteCount() const { return overlay->batch.instances.count; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < overlay->texts.entries.count; ++i)
            texts.push_back(overlay->texts.entries[i].text);
        return texts;
    }
    const TextEntry& TextAt(int i) const { return overlay->texts.entries[i]; }
    Texture* TextureOf(const char* path) { return overlay->textures->Get(path, true); }
    void Resize(int width, int height)
    {
        clientSize.width = width;
        clientSize.height = height;
    }
    // The names of the sounds started since the last call.
    std::vector<std::string> Played() { return overlay->UpdateSound(0.016f); }

    std::unique_ptr<OverlayServicesFixture> overlay;
};

}  // namespace hud_test
