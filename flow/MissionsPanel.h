// The HUD's missions panel: the shown mission's name and objectives on a background that
// slides out when a mission starts or an objective is done (and on Tab), pulses twice,
// waits and slides back.
#pragma once

#include <cstdint>
#include <string>

#include "flow/HudSound.h"
#include "render/Sprite.h"
#include "render/TextItem.h"
#include "shell/Vector2.h"

class Mission;
class XMLReader;

class MissionsPanel {
public:
    static constexpr float kPulseLength = 0.75f;
    // Hide delay values that are not a count-down: idle, and waiting for the opening
    // slide to end.
    static constexpr float kHideIdle = -1.0f;
    static constexpr float kHideAfterSlide = -2.0f;
    // Seconds the panel stays out once its slide has ended.
    static constexpr float kShowTime = 4.0f;

    MissionsPanel();
    MissionsPanel(const MissionsPanel&) = delete;
    MissionsPanel& operator=(const MissionsPanel&) = delete;

    // Reads the root element attributes of the panel's settings file at the path; the
    // panel rests at its maximum position.
    void Load(const std::string& path);

    // Tab: reverses a running slide, or starts one toward the other end.
    void Toggle();
    // A mission shown or an objective done: slide out, pulse twice, wait, slide back.
    void Announce();
    // One frame of slide, pulse and hide delay. While the slide runs, `follow` is told
    // the direction, the slide length and the slide timer of this step, so that what
    // moves with the panel takes the same step.
    template <class Follow>
    void Update(float dt, Follow&& follow)
    {
        if (sliding) {
            slideTimer += dt;
            follow(opening, scrollingTime, slideTimer);
            StepSlide();
        }
        UpdatePulse(dt);
        UpdateHideDelay(dt);
    }
    // Back to the minimum position with no slide (a new level).
    void Reset();
    // The texts for the mission (none without one).
    void DrawTexts(const Mission* mission);
    // The background (queued after the mission markers).
    void DrawSprite();
    // The sprite refreshed for a new window and placed at the position again.
    void OnResize();

    Vector2 minPosition;
    Vector2 maxPosition;
    Vector2 position;
    float scrollingTime = 0.0f;
    Vector2 textOffset;
    Sprite sprite;
    float slideTimer = 0.0f;
    bool opening = false;
    bool sliding = false;
    TextItem missionText;
    TextItem objectiveText;
    uint32_t doneColour = 0;
    uint32_t objectiveColour = 0;
    float pulseLength = 0.0f;
    float pulseTimer = 0.0f;
    int pulseCount = 0;
    HudSound sound;  // "mission_sound"; silent without one
    float hideDelay = kHideIdle;

private:
    // Moves the sprite by this step of the slide and ends the slide at its length.
    void StepSlide();
    void UpdatePulse(float dt);
    void UpdateHideDelay(float dt);
    void Place(const Vector2& at);
};
