// Boxes reach an installed sink with text and caption unchanged; without a sink, where no
// display can show a box (tests, offscreen and dummy drivers, no display at all), the
// caption and text go to stderr and Show returns at once.
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

TEST(MessageBox, SinkRecordsTextAndCaption)
{
    std::vector<std::pair<std::string, std::string>> shown;
    MessageBox::SetSink([&](const std::string& t, const std::string& c) { shown.emplace_back(t, c); });
    MessageBox::Show("Cant Create Effect", "Error");
    MessageBox::Show("Direct3D Feature Level 11 unsupported", "");
    MessageBox::SetSink({});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("Cant Create Effect"), std::string("Error")));
    EXPECT_EQ(shown[1].second, "");
}

namespace {

// Sets or clears an environment variable for one scope, restoring the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

}  // namespace

TEST(MessageBox, WithoutADisplayForBoxesTheMessageGoesToStderr)
{
    struct Case {
        const char* label;
        const char* mode;     // STARWAKE_MESSAGEBOX
        const char* driver;   // SDL_VIDEODRIVER
        const char* display;  // DISPLAY (WAYLAND_DISPLAY is always unset)
    } cases[] = {
        {"tests ask for stderr", "stderr", nullptr, ":57"},
        {"offscreen driver", nullptr, "offscreen", ":57"},
        {"dummy driver", nullptr, "dummy", ":57"},
        {"no display at all", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ScopedEnv mode("STARWAKE_MESSAGEBOX", c.mode);
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        ::testing::internal::CaptureStderr();
        MessageBox::Show("Render failed", "Error");
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, "[Error] Render failed\n") << c.label;
    }
}
