// The missions panel: loading, the slide with its pulse and hide delay, and the texts.
#include "flow/MissionsPanel.h"

#include <cstdio>

#include "level/Mission.h"
#include "level/Objective.h"
#include "render/FontManager.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/MessageHub.h"
#include "shell/XMLReader.h"

namespace {

// Objective lines start this far below the mission name and are this far apart.
constexpr float kFirstObjectiveDrop = 20.0f;
// Moves a panel between two pixel positions under three timers: slide, pulse and hide delay.
// Toggle and Announce only set state; Update then steps the slide, the pulse and the delay in that
// order. An announced slide hands over to the hide delay when it ends, and the delay in turn
// starts the closing slide. The texts take their place from the same position as the background.
constexpr float kObjectiveSpacing = 25.0f;

// Goes through TextItem so that the result has the same packed form as the objective text's
// colour, which it later replaces.
uint32_t Packed(const Vector4& colour)
{
    TextItem item;
    item.SetColour(colour);
    return item.colour;
}

text::Font* FontNamed(const std::string& name)
{
    // Gives null when there is no hub or no font manager.
    MessageHub* hub = MessageHub::Get();
    FontManager* fonts = hub ? hub->GetFontManager() : nullptr;
    return fonts ? fonts->GetFont(name) : nullptr;
}

}  // namespace

MissionsPanel::MissionsPanel()
{
    doneColour = Packed(Vector4(20.0f, 127.0f, 22.0f, 255.0f));
}

void MissionsPanel::Load(const std::string& path)
{
    XMLReader file;
    file.Open(path);
    if (!file.HasCurrentElement())
        std::fprintf(stderr, "HUD: the missions panel file \"%s\" has no root element\n", path.c_str());

    minPosition = Vector2(file.GetFloat("min_position_x_offset_from_left_side"),
                          file.GetFloat("min_position_y_offset_from_top"));
    maxPosition = Vector2(file.GetFloat("max_position_x_offset_from_left_side"),
                          file.GetFloat("max_position_y_offset_from_top"));
    scrollingTime = file.GetFloat("scrolling_time");

    sprite.Initialize();
    TextureManager* textures = Overlay().textures;
    sprite.texture = textures ? textures->Get(file.GetString("sprite"), true) : nullptr;
    sprite.SetSize(file.GetVector2("sprite_dimensions"));
    sprite.scale = 0.9f;

    missionText.font = FontNamed(file.GetString("mission_font"));
    missionText.SetSize(file.GetFloat("mission_font_size"));
    missionText.SetColour(file.GetVector4("mission_font_color"));
    textOffset = file.GetVector2("text_offset");

    objectiveText.font = FontNamed(file.GetString("objectives_font"));
    objectiveText.SetSize(file.GetFloat("objectives_font_size"));
    objectiveText.SetColour(file.GetVector4("objectives_font_color"));
    // Kept apart because DrawTexts overwrites the item's own colour for finished objectives.
    objectiveColour = objectiveText.colour;

    sound.Create(file.GetString("mission_sound"));

    slideTimer = 0.0f;
    opening = sliding = false;
    pulseLength = pulseTimer = 0.0f;
    pulseCount = 0;
    hideDelay = kHideIdle;
    Place(maxPosition);
}

void MissionsPanel::Place(const Vector2& at)
{
    sprite.SetPixelPosition(at);
    // Read back from the sprite, so the texts and the next slide step start from the position the
    // sprite really holds.
    position = sprite.GetPixelPosition();
    missionText.SetPosition(position + textOffset);
}

void MissionsPanel::Toggle()
{
    if (sliding) {
        // The way back takes as long as the way already covered, measured along x.
        const float span = maxPosition.x - minPosition.x;
        if (opening) {
            opening = false;
            // With a slide time of 1 and x from -300 to 100, turning back at x = 0 sets the timer
            // to 0.25, leaving 0.75 for the 300 pixels covered.
            slideTimer = span != 0.0f ? scrollingTime / span * (maxPosition.x - position.x) : 0.0f;
        } else {
            opening = true;
            slideTimer = span != 0.0f ? scrollingTime / span * (position.x - minPosition.x) : 0.0f;
        }
        return;
    }
    sliding = true;
    // A resting panel left of its maximum opens; at the maximum it closes. The timer is already 0,
    // as each finished slide resets it.
    opening = position.x < maxPosition.x;
}

void MissionsPanel::Announce()
{
    pulseTimer = 0.0f;
    pulseLength = kPulseLength;
    pulseCount = 2;
    opening = true;
    sliding = true;
    sound.Play();
    // Also replaces a count-down already running, so a new announcement gets its full showing
    // time.
    hideDelay = kHideAfterSlide;
}

void MissionsPanel::StepSlide()
{
    const Vector2 target = opening ? maxPosition : minPosition;
    // Each step covers slideTimer / scrollingTime of the way still left, so the timer must be
    // advanced first. With a slide time of 1 and 100 pixels to go, steps at 0.1 and 0.2 move 10
    // and then 18 pixels.
    if (scrollingTime > 0.0f)
        Place(position + (target - position) / scrollingTime * slideTimer);
    else
        Place(target);
    if (slideTimer >= scrollingTime) {
        slideTimer = 0.0f;
        opening = false;
        sliding = false;
        // The count-down starts only if an announcement was waiting; a slide started by Toggle
        // from idle sets none.
        if (hideDelay == kHideAfterSlide) hideDelay = kShowTime;
    }
}

void MissionsPanel::UpdatePulse(float dt)
{
    if (pulseCount <= 0) return;
    if (pulseTimer < pulseLength) {
        pulseTimer += dt;
        if (pulseTimer < pulseLength) {
            // Falls in the first half and climbs in the second, by a step that grows with the
            // timer: at length 0.75 and timer 0.15 the alpha drops by 0.1.
            const float candidate = pulseTimer < pulseLength / 2.0f
                                        ? sprite.alpha - (0.5f / pulseLength) * pulseTimer
                                        : sprite.alpha + (0.5f / pulseLength) * pulseTimer;
            sprite.alpha = candidate < 0.5f ? 0.5f : (candidate > 1.0f ? 1.0f : candidate);
        }
    }
    if (pulseTimer >= pulseLength) {
        // Each finished pulse re-arms the timer for the next, until the count reaches 0 and the
        // early return holds.
        --pulseCount;
        pulseTimer = 0.0f;
        pulseLength = kPulseLength;
    }
}

void MissionsPanel::UpdateHideDelay(float dt)
{
    // The two marker values are negative and would pass for an expired delay, so they are sorted
    // out before the subtraction. Comparing floats exactly works because they are assigned, not
    // computed. The count-down also pauses during a slide.
    if (sliding || hideDelay == kHideIdle || hideDelay == kHideAfterSlide) return;
    hideDelay -= dt;
    if (hideDelay <= 0.0f) {
        opening = false;
        sliding = true;
        hideDelay = kHideIdle;
    }
}

void MissionsPanel::Reset()
{
    Place(minPosition);
    slideTimer = 0.0f;
    opening = sliding = false;
}

void MissionsPanel::OnResize()
{
    sprite.OnResize();
    Place(position);
}

void MissionsPanel::DrawSprite()
{
    if (Overlay().sprites && sprite.texture) Overlay().sprites->Add(&sprite);
}

void MissionsPanel::DrawTexts(const Mission* mission)
{
    TextList* texts = Overlay().texts;
    if (!mission || !texts) return;
    missionText.SetText(mission->name);
    texts->Add(missionText);
    // Lines fall 20, 45, 70 and so on below the mission name.
    Vector2 at = position + textOffset + Vector2(0.0f, kFirstObjectiveDrop);
    for (int i = 0; i < mission->objectives.count; ++i) {
        const Objective& objective = mission->objectives[i];
        if (objective.type == OBJECTIVE_DESTROY_ALL) {
            char buffer[256];
            // No separator is put before the number: the name "Tanks: " with 5 needed and 2 kills
            // reads "Tanks: 3 left". Text beyond 255 characters is cut off.
            std::snprintf(buffer, sizeof buffer, "%s%i left", objective.name.c_str(),
                          objective.needed - objective.kills);
            objectiveText.SetText(buffer);
        } else {
            objectiveText.SetText(objective.name);
        }
        // Set for every line, as the one item is reused and would otherwise carry the done colour
        // on.
        objectiveText.colour = objective.done ? doneColour : objectiveColour;
        objectiveText.SetPosition(at);
        texts->Add(objectiveText);
        at.y += kObjectiveSpacing;
    }
}
