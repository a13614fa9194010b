// Boxes reach an installed sink with text and caption unchanged.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/MessageBox.h"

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
