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
