// The upgrades panel: loading, taking lines, the linear slide and drawing.
#include "flow/UpgradesPanel.h"

#include <cstdio>

#include "flow/PanelLayout.h"
#include "render/FontManager.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/MessageHub.h"
#include "shell/XMLReader.h"

namespace {

constexpr float kPanelScale = 0.8f;

// The two end positions from their offsets, both measured from the bottom right corner.
void EndPositions(int width, int height, const float offsets[4], Vector2& min, Vector2& max)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    min = Vector2(w - offsets[0], h - offsets[1]);
    max = Vector2(w - offsets[2], h - offsets[3]);
}

}  // namespace

UpgradesPanel::UpgradesPanel() = default;
UpgradesPanel::~UpgradesPanel() = default;

void UpgradesPanel::Load(const std::string& path, int width, int height, float offsets[4])
{
    XMLReader file;
    file.Open(path);
    if (!file.HasCurrentElement())
        std::fprintf(stderr, "HUD: the upgrades panel file \"%s\" has no root element\n", path.c_str());

    offsets[0] = file.GetFloat("min_position_x_offset_from_right_side");
    offsets[1] = file.GetFloat("min_position_y_offset_from_bottom");
    offsets[2] = file.GetFloat("max_position_x_offset_from_right_side");
    offsets[3] = file.GetFloat("max_position_y_offset_from_bottom");
    EndPositions(width, height, offsets, minPosition, maxPosition);
    scrollingTime = file.GetFloat("scrolling_time");

    sprite.Initialize();
    TextureManager* textures = Overlay().textures;
    sprite.texture = textures ? textures->Get(file.GetString("sprite"), true) : nullptr;
    size = file.GetVector2("sprite_dimensions");
    sprite.SetSize(size);
    sprite.scale = kPanelScale;
    textOffset = file.GetVector2("text_offset");
    lineOffset = file.GetFloat("line_offset");

    MessageHub* hub = MessageHub::Get();
    FontManager* fonts = hub ? hub->GetFontManager() : nullptr;
    text::Font* font = fonts ? fonts->GetFont(file.GetString("font")) : nullptr;
    const float fontSize = file.GetFloat("font_size");
    const Vector4 colour = file.GetVector4("font_color");
    for (TextItem& item : lines) {
        item.font = font;
        item.SetSize(fontSize);
        item.SetColour(colour);
        item.SetText("");
    }
    displayTime = file.GetFloat("display_time");

    lineCount = 0;
    slideTimer = displayTimer = 0.0f;
    opening = sliding = false;
    Place(minPosition);
}

void UpgradesPanel::Place(const Vector2& at)
{
    sprite.SetPixelPosition(at);
    position = sprite.GetPixelPosition();
}

void UpgradesPanel::PlaceLines()
{
    for (int i = 0; i < lineCount; ++i)
        lines[i].SetPosition(sprite.GetPixelPosition() + textOffset +
                             Vector2(0.0f, static_cast<float>(i) * lineOffset));
}

void UpgradesPanel::StartSlide(bool open)
{
    opening = open;
    sliding = true;
    slideTimer = 0.0f;
}

Vector2 UpgradesPanel::SlidePoint(float timer) const
{
    const Vector2 start = opening ? minPosition : maxPosition;
    const Vector2 target = opening ? maxPosition : minPosition;
    if (scrollingTime <= 0.0f) return target;
    return start + (target - start) / scrollingTime * timer;
}

void UpgradesPanel::AddText(const std::string& line)
{
    if (lineCount >= kLineCapacity) return;
    if (lineCount == 0) {
        StartSlide(true);
    } else if (sliding && !opening) {
        // On its way out the panel still holds its lines, and a closing slide that ends
        // empties it: it turns back from where it stands (the same point of the linear
        // slide the other way) and every line gets a fresh display time.
        opening = true;
        slideTimer = scrollingTime > slideTimer ? scrollingTime - slideTimer : 0.0f;
        displayTimer = 0.0f;
    } else {
        // A text late in the display time gives every line a fresh one; a display time
        // already run out (a restored record) opens the panel again.
        const float shown = displayTimer;
        if (shown > displayTime / 2.0f) displayTimer = 0.0f;
        if (shown >= displayTime) {
            StartSlide(true);
            displayTimer = 0.0f;
        }
    }
    lines[lineCount].SetText(line);
    ++lineCount;
}

void UpgradesPanel::Update(float dt)
{
    if (sliding) {
        slideTimer += dt;
        Place(SlidePoint(slideTimer));
        if (slideTimer >= scrollingTime) {
            slideTimer = 0.0f;
            sliding = false;
            if (!opening) lineCount = 0;
            opening = false;
        }
    }
    if (lineCount > 0) {
        PlaceLines();
        displayTimer += dt;
        if (displayTimer >= displayTime) {
            displayTimer = 0.0f;
            StartSlide(false);
        }
    }
}

void UpgradesPanel::Draw()
{
    if (lineCount <= 0) return;
    // A panel whose texture did not load shows its lines without a background.
    if (SpriteBatch* sprites = Overlay().sprites; sprites && sprite.texture) sprites->Add(&sprite);
    if (TextList* texts = Overlay().texts)
        for (int i = 0; i < lineCount; ++i) texts->Add(lines[i]);
}

void UpgradesPanel::Reset()
{
    displayTimer = 0.0f;
    Place(minPosition);
    slideTimer = 0.0f;
    opening = sliding = false;
    lineCount = 0;
}

void UpgradesPanel::Layout(int width, int height, const float offsets[4])
{
    Vector2 newMin, newMax;
    EndPositions(width, height, offsets, newMin, newMax);
    const Vector2 at = RelocateOnSlide(position, minPosition, maxPosition, newMin, newMax);
    minPosition = newMin;
    maxPosition = newMax;
    sprite.OnResize();
    Place(at);
    sprite.SetSize(size);
    // The lines go with the panel now: under the pause menu no update follows.
    PlaceLines();
}
