// Where the upgrades announce what they granted: the HUD's upgrade panel takes one line of
// text per gain. The HUD implements it; tests record the lines.
#pragma once

#include <string>

class UpgradeTextPanel {
public:
    virtual ~UpgradeTextPanel() = default;
    virtual void AddUpgradeText(const std::string& text) = 0;
};
