// The engine services the overlay classes (sprites, texts, widgets) reach: the effect and
// texture managers, the frame's sprite batch and text list, the input and the sound
// library. The engine fills this record as it builds them; tests fill it with their own.
// The client size comes from shell/ClientSize.h and the device from gpu::GetDevice().
#pragma once

class EffectManager;
class TextureManager;
class SpriteBatch;
class TextList;
class Input;
class SoundLibrary;

struct OverlayServices {
    EffectManager* effects = nullptr;
    TextureManager* textures = nullptr;
    SpriteBatch* sprites = nullptr;
    TextList* texts = nullptr;
    Input* input = nullptr;
    SoundLibrary* sounds = nullptr;
};

// The process's one record.
OverlayServices& Overlay();

// Draws the queued sprites and texts. Within a screen the sprites lie under the texts. A
// screen drawn over another (the pause menu over the level's HUD) is a layer of its own:
// the lower screen's sprites and texts first, then the upper one's, so that no text of the
// screen below shows through the one on top. Either list may be missing.
void DrawOverlayLayers(SpriteBatch* sprites, TextList* texts);
