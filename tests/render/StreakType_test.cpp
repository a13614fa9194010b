// The vertex layout of a trail type on the recording device: made by each load, shared by
// the type's copies (owners copy types by value: enemies, the pool's shots and their
// kept originals), and freed exactly once, when the last of them goes or loads again.
#include "render/StreakType.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/gpu/NullDevice.h"
#include "render/EffectManager.h"

namespace {

class StreakTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gpu::SetDevice(&device);
        effects = std::make_unique<EffectManager>();
        // The effect is compiled once, up front, so that only the types' own objects move.
        ASSERT_NE(effects->Get("Assets\\Graphics\\Shaders\\Streaks.fx"), nullptr);
        device.ClearLog();
    }
    void TearDown() override
    {
        effects.reset();
        gpu::SetDevice(nullptr);
    }

    // Layouts made minus layouts destroyed since the set-up.
    int LiveLayouts() const
    {
        return int(device.LogLines("CreateLayout layout#").size()) -
               int(device.LogLines("DestroyLayout layout#").size());
    }
    bool Known(gpu::LayoutHandle layout) const
    {
        for (const std::string& line : device.LogLines("DestroyLayout"))
            if (line == "DestroyLayout layout#" + std::to_string(layout.id)) return false;
        return layout.IsValid();
    }

    gpu::NullDevice device;
    std::unique_ptr<EffectManager> effects;
};

TEST_F(StreakTypeTest, EachLoadMakesOneLayoutAndTheTypeFreesIt)
{
    {
        std::vector<StreakType> types(5);
        for (StreakType& type : types) {
            type.Load("", effects.get());
            EXPECT_TRUE(type.inputLayout.IsValid());
        }
        EXPECT_EQ(LiveLayouts(), 5);
        EXPECT_EQ(device.CountObjects().vertexArrays, 5);
    }
    EXPECT_EQ(LiveLayouts(), 0);
    EXPECT_EQ(device.CountObjects().vertexArrays, 0);
}

TEST_F(StreakTypeTest, CopiesShareTheLayoutAndTheLastOneFreesIt)
{
    // Each way a type is copied or replaced, then every holder let go in turn: the layout
    // lives while any holder is left and is destroyed once, with the last.
    enum class Copy { Construct, Assign, AssignOverLoaded, Move };
    for (Copy how : {Copy::Construct, Copy::Assign, Copy::AssignOverLoaded, Copy::Move}) {
        SCOPED_TRACE(static_cast<int>(how));
        device.ClearLog();
        auto original = std::make_unique<StreakType>();
        original->Load("", effects.get());
        const gpu::LayoutHandle layout = original->inputLayout;
        std::optional<StreakType> copy;
        switch (how) {
            case Copy::Construct:
                copy.emplace(*original);
                break;
            case Copy::Assign:
                copy.emplace();
                *copy = *original;
                break;
            case Copy::AssignOverLoaded:
                copy.emplace();
                copy->Load("", effects.get());
                *copy = *original;  // the copy's own layout goes here
                EXPECT_EQ(LiveLayouts(), 1);
                break;
            case Copy::Move:
                copy.emplace(std::move(*original));
                break;
        }
        EXPECT_EQ(copy->inputLayout, layout);
        original.reset();
        EXPECT_TRUE(Known(layout)) << "a copy still draws with it";
        EXPECT_EQ(LiveLayouts(), 1);
        copy.reset();
        EXPECT_EQ(LiveLayouts(), 0);
        EXPECT_EQ(device.LogLines("DestroyLayout layout#" + std::to_string(layout.id)).size(), 1u);
    }
}

TEST_F(StreakTypeTest, LoadingAgainReplacesTheLayoutUnlessACopyHoldsIt)
{
    StreakType type;
    type.Load("", effects.get());
    const gpu::LayoutHandle first = type.inputLayout;
    type.Load("", effects.get());
    EXPECT_FALSE(Known(first));
    EXPECT_EQ(LiveLayouts(), 1);

    const StreakType kept = type;  // the pool's shots keep their constructed look this way
    const gpu::LayoutHandle second = type.inputLayout;
    type.Load("", effects.get());
    EXPECT_TRUE(Known(second));
    EXPECT_EQ(kept.inputLayout, second);
    EXPECT_NE(type.inputLayout, second);
    EXPECT_EQ(LiveLayouts(), 2);
}

TEST_F(StreakTypeTest, WithoutAnEffectOrDeviceNoLayoutIsMadeAndNothingIsFreed)
{
    {
        StreakType noEffect;
        noEffect.Load("", nullptr);
        EXPECT_FALSE(noEffect.inputLayout.IsValid());
        StreakType copy = noEffect;
        EXPECT_FALSE(copy.inputLayout.IsValid());
    }
    gpu::SetDevice(nullptr);
    {
        StreakType noDevice;
        noDevice.Load("", effects.get());
        EXPECT_FALSE(noDevice.inputLayout.IsValid());
    }
    EXPECT_TRUE(device.LogLines("CreateLayout").empty());
    EXPECT_TRUE(device.LogLines("DestroyLayout").empty());
}

}  // namespace
