// The dialogue box: loading with its portraits, taking lines, the slide and drawing.
#include "flow/DialogueBox.h"

#include <cstdio>

#include "flow/PanelLayout.h"
#include "level/DialogueLine.h"
#include "render/FontManager.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/XMLReader.h"

namespace {

// Shared by the box and its portraits, which also get the same size, so a portrait covers exactly
// the area of the box.
constexpr float kBoxScale = 0.8f;

text::Font* FontNamed(const std::string& name)
{
    MessageHub* hub = MessageHub::Get();
    FontManager* fonts = hub ? hub->GetFontManager() : nullptr;
    return fonts ? fonts->GetFont(name) : nullptr;
}

// Without a texture manager the texture stays null, and Draw leaves such a sprite out.
void MakeSprite(Sprite& sprite, const std::string& texture, const Vector2& size)
{
    sprite.Initialize();
    TextureManager* textures = Overlay().textures;
    sprite.texture = textures ? textures->Get(texture, true) : nullptr;
    sprite.SetSize(size);
    sprite.scale = kBoxScale;
}

// The two end positions from their offsets: x from the middle, y from the bottom edge.
void EndPositions(int width, int height, const float offsets[4], Vector2& min, Vector2& max)
{
    // The halving is done in whole pixels, so a width of 1367 gives 683. The y offsets count
    // upwards: 200 in a window 1080 high gives y 880, and a negative offset lies below the bottom
    // edge.
    const float half = static_cast<float>(width / 2);
    const float h = static_cast<float>(height);
    min = Vector2(half + offsets[0], h - offsets[1]);
    max = Vector2(half + offsets[2], h - offsets[3]);
}

}  // namespace

DialogueBox::DialogueBox() = default;

DialogueBox::~DialogueBox()
{
    for (auto& entry : portraits) delete entry.second;
}

// Besides filling the box, this hands the raw offsets back to the caller, who must keep them:
// Layout needs them to work out the end positions for another window size.
void DialogueBox::Load(const std::string& path, int width, int height, float offsets[4])
{
    XMLReader file;
    file.Open(path);
    if (!file.HasCurrentElement())
        std::fprintf(stderr, "HUD: the dialogue box file \"%s\" has no root element\n", path.c_str());

    offsets[0] = file.GetFloat("min_position_x_offset_from_middle");
    offsets[1] = file.GetFloat("min_position_y_offset_from_bottom");
    offsets[2] = file.GetFloat("max_position_x_offset_from_middle");
    offsets[3] = file.GetFloat("max_position_y_offset_from_bottom");
    EndPositions(width, height, offsets, minPosition, maxPosition);
    scrollingTime = file.GetFloat("scrolling_time");
    size = file.GetVector2("sprite_dimensions");
    MakeSprite(sprite, file.GetString("sprite"), size);
    defaultFont = file.GetString("default_font");
    defaultFontSize = file.GetFloat("default_font_size");
    defaultColour = file.GetVector4("default_font_color");
    textOffset = file.GetVector2("text_offset");

    // The portraits sit in a top-level element after the settings element.
    if (file.GoToNextSibling("DialogueImages") && file.GoToChild("Image")) {
        do {
            const int id = NameToId(file.GetString("id"));
            // A reference into the map, so a repeated id refills the sprite it already has instead
            // of leaking it; the last Image with that id wins.
            Sprite*& portrait = portraits[id];
            if (!portrait) portrait = new Sprite();
            MakeSprite(*portrait, file.GetString("sprite"), size);
            bool isDefault = false;
            // The last Image marked as default wins. When none is marked, the id keeps its earlier
            // value.
            if (file.ReadAttribute("default", isDefault) && isDefault) defaultPortraitId = id;
        } while (file.GoToNextSameName());
    }

    line = nullptr;
    slideTimer = 0.0f;
    opening = sliding = false;
    // Needs the default font, size and colour read above, and PlaceBox needs the text offset, so
    // both come at the end.
    UseDefaultLook();
    PlaceBox(minPosition);
}

void DialogueBox::UseDefaultLook()
{
    text.font = FontNamed(defaultFont);
    text.SetSize(defaultFontSize);
    text.SetColour(defaultColour);
}

// Moves sprite, position and text together. The position is read back from the sprite, so the text
// is set from where the sprite says it stands.
void DialogueBox::PlaceBox(const Vector2& at)
{
    sprite.SetPixelPosition(at);
    position = sprite.GetPixelPosition();
    text.SetPosition(position + textOffset);
}

// Uses find rather than the index operator, which would insert a null sprite for an unknown id,
// and Layout calls every entry without a null check.
Sprite* DialogueBox::FindPortrait(int id)
{
    auto found = portraits.find(id);
    return found == portraits.end() ? nullptr : found->second;
}

// A null line starts the closing slide, and a null with no line showing does nothing. A new line
// opens a closed box, turns round a closing one from where it stands, and only swaps the content
// of one that is open or opening.
bool DialogueBox::SetLine(const DialogueLine* newLine)
{
    if (!newLine) {
        if (line) {
            // The last line stays on screen while the box closes.
            opening = false;
            sliding = true;
            slideTimer = 0.0f;
        }
        return true;
    }
    if (!line) {
        opening = true;
        sliding = true;
        position = minPosition;
    } else if (sliding && !opening) {
        opening = true;
    }
    line = newLine;
    // A value of -1 means the line sets nothing of its own, so font, colour and size carry over
    // from the line before. The portrait does not carry over: without one, the line gets the
    // default.
    if (newLine->font != -1) text.font = FontNamed(NameRegistry::Get()[newLine->font]);
    if (newLine->color.x != -1.0f) text.SetColour(newLine->color);
    if (newLine->size != -1.0f) text.SetSize(newLine->size);
    portraitId = newLine->image == -1 ? defaultPortraitId : newLine->image;
    text.SetText(newLine->text);
    return true;
}

void DialogueBox::Update(float dt)
{
    if (sliding) {
        // The timer is a growing share of the way still left, not of the whole way. With
        // scrollingTime 0.5 and dt 0.1, the first step covers 0.2 of the way and the second 0.4 of
        // the remaining 0.8, leaving 0.48. The share reaches 1 when the timer equals
        // scrollingTime.
        slideTimer += dt;
        const Vector2 target = opening ? maxPosition : minPosition;
        if (scrollingTime > 0.0f)
            PlaceBox(position + (target - position) / scrollingTime * slideTimer);
        else
            PlaceBox(target);
        if (slideTimer >= scrollingTime) {
            slideTimer = 0.0f;
            sliding = false;
            // Only a finished closing slide drops the line, so its text and look stay on screen
            // all the way down.
            if (!opening) {
                line = nullptr;
                UseDefaultLook();
            }
            // Cleared at either end, so opening is true only during an upward slide. SetLine
            // relies on the pair of flags to recognise a closing box.
            opening = false;
        }
    }
    // Done even when the box stands still, because a new line may have switched to a portrait that
    // was last placed elsewhere.
    if (Sprite* portrait = FindPortrait(portraitId)) portrait->SetPixelPosition(position);
}

void DialogueBox::Draw()
{
    if (!line) return;
    if (SpriteBatch* sprites = Overlay().sprites) {
        // The box goes in before the portrait that lies over it.
        if (sprite.texture) sprites->Add(&sprite);
        Sprite* portrait = FindPortrait(portraitId);
        if (portrait && portrait->texture) sprites->Add(portrait);
    }
    if (TextList* texts = Overlay().texts) texts->Add(text);
}

void DialogueBox::Reset()
{
    PlaceBox(minPosition);
    slideTimer = 0.0f;
    opening = sliding = false;
    line = nullptr;
    portraitId = 0;
    text.SetText("");
}

void DialogueBox::Layout(int width, int height, const float offsets[4])
{
    Vector2 newMin, newMax;
    EndPositions(width, height, offsets, newMin, newMax);
    // Needs the old end positions as well as the new ones, so the members may be overwritten only
    // after this call.
    const Vector2 at = RelocateOnSlide(position, minPosition, maxPosition, newMin, newMax);
    minPosition = newMin;
    maxPosition = newMax;
    sprite.OnResize();
    PlaceBox(at);
    // The portraits are only refreshed here; the next Update puts the current one on the box.
    for (auto& entry : portraits) entry.second->OnResize();
}
