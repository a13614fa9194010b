// The cutscene: loading its file, playing it and drawing it (see Cutscene.h).
#include "level/Cutscene.h"

#include <cmath>
#include <cstdio>

#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "shell/MusicInstance.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"
#include "shell/SoundLibrary.h"
#include "shell/XMLReader.h"

namespace {

float Dot(const Vector2& a, const Vector2& b)
{
    return a.x * b.x + a.y * b.y;
}

}  // namespace

Cutscene::Cutscene()
{
    events.Init(8);
}

Cutscene::~Cutscene()
{
    // The cutscene owns the events that LoadEvent creates, so they are deleted here.
    for (int i = 0; i < events.count; ++i) delete events[i];
    events.count = 0;
}

// Fails only when the file has no root element. End, Music, Layer and Event are each optional, and
// an unusable layer or event is skipped without failing the rest. Nothing is on show after
// loading: Reset fills shownLayers from the layers read here.
bool Cutscene::Load(const std::string& path, Sprite* coverSprite, const Vector2& resolution)
{
    cover = coverSprite;
    designResolution = resolution;
    endTime = -1.0f;

    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "Cutscene: cannot read \"%s\"; it is dropped\n", path.c_str());
        return false;
    }
    if (reader.GoToChild("End")) {
        if (!reader.ReadAttribute("time", endTime)) {
            std::fprintf(stderr, "Cutscene \"%s\": End has no time; it runs until skipped\n", path.c_str());
            endTime = -1.0f;
        }
        reader.GoToParent();
    }
    if (reader.GoToChild("Music")) {
        SoundLibrary* sounds = Overlay().sounds;
        const int musicId = NameToId(reader.GetString("id"));
        // Without a sound library or a valid id the cutscene simply has no music. The track is not
        // started here but by the first Update.
        music = sounds && musicId != -1 ? sounds->CreateMusic(musicId) : nullptr;
        reader.GoToParent();
    }
    if (reader.GoToChild("Layer")) {
        int index = 0;
        // The index advances for a skipped layer too, so it stays the layer's place in the file.
        do LoadLayer(reader, index++);
        while (reader.GoToNextSameName());
        reader.GoToParent();
    }
    if (reader.GoToChild("Event")) {
        do LoadEvent(reader);
        while (reader.GoToNextSameName());
        reader.GoToParent();
    }
    return true;
}

void Cutscene::LoadLayer(XMLReader& reader, int index)
{
    const int id = NameToId(reader.GetString("id"));
    if (id == -1) {
        std::fprintf(stderr, "Cutscene: Layer %d has no id and is skipped\n", index);
        return;
    }
    // A repeated id replaces the earlier layer. Erasing first makes the new one start from default
    // values instead of inheriting fields from the old one.
    layers.erase(id);
    CutsceneLayer& layer = layers[id];
    layer.id = id;
    layer.index = index;
    layer.designResolution = designResolution;

    layer.sprite.Initialize();
    TextureManager* textures = Overlay().textures;
    const std::string path = reader.GetString("path");
    layer.sprite.texture = textures && !path.empty() ? textures->Get(path, true) : nullptr;
    if (!layer.sprite.texture)
        std::fprintf(stderr, "Cutscene: layer texture \"%s\" not found; the layer stays invisible\n",
                     path.c_str());

    layer.size = reader.GetVector2("size");
    layer.sprite.SetSize(layer.size);
    // Velocity and positions are kept as fractions of the design resolution, so they fit any
    // viewport size. At a design width of 1920, a velocity of 192 becomes 0.1 of the width per
    // second.
    layer.velocity = reader.GetVector2("velocity").DivideComponents(designResolution);
    layer.startPosition = reader.GetVector2("startPos").DivideComponents(designResolution);
    layer.endPosition = reader.GetVector2("endPos").DivideComponents(designResolution);

    layer.active = true;
    reader.ReadAttribute("active", layer.active);

    const float length = std::sqrt(Dot(layer.velocity, layer.velocity));
    // A layer with zero velocity has length 0, and 0 times infinity gives NaN. The check below
    // turns that into a zero direction, which ShowLayer takes to mean that the layer stands still.
    layer.direction = layer.velocity * (1.0f / length);
    if (std::isnan(layer.direction.x) || std::isnan(layer.direction.y)) layer.direction = Vector2();
}

void Cutscene::LoadEvent(XMLReader& reader)
{
    using namespace CutsceneEvent;
    const std::string type = reader.GetString("type");
    CutsceneEventBase* event = nullptr;
    if (type == "AddLayer")
        event = new AddLayerEvent();
    else if (type == "RemoveLayer")
        event = new RemoveLayerEvent();
    else if (type == "FadeAlpha")
        event = new FadeAlphaEvent();
    else if (type == "FadeSize")
        event = new FadeSizeEvent();
    else if (type == "PlaySound")
        event = new PlaySoundEvent();
    else if (type == "Shake")
        event = new ShakeEvent();
    // An unknown type is skipped without a message.
    if (!event) return;
    if (!event->Load(reader)) {
        std::fprintf(stderr, "Cutscene: a %s event lacks a required attribute and is skipped\n",
                     type.c_str());
        // Ownership passes to the list only on Add, so an event that failed to load must be
        // deleted here.
        delete event;
        return;
    }
    events.Add(event);
}

void Cutscene::Reset()
{
    elapsed = 0.0f;
    // The entries point into layers, so they are dropped and rebuilt from the layers marked
    // active. This also undoes what events showed or hid in an earlier run.
    shownLayers.clear();
    for (auto& [id, layer] : layers) {
        if (layer.active) ShowLayer(layer);
        layer.sprite.alpha = 1.0f;
    }
    for (int i = 0; i < events.count; ++i) events[i]->Reset();
}

void Cutscene::ShowLayer(CutsceneLayer& layer)
{
    // Keyed by the layer's index, so showing a layer that is already on show restarts it rather
    // than adding a second entry.
    ShownCutsceneLayer& entry = shownLayers[layer.index];
    entry.layer = &layer;
    entry.position = layer.startPosition;
    entry.scale = 1.0f;
    entry.shakeOffset = Vector2();
    entry.moving = layer.direction.x != 0.0f || layer.direction.y != 0.0f;
    layer.sprite.alpha = 1.0f;
    // A step of zero time puts the sprite at its start position at once, without moving it along
    // its path.
    UpdateShownLayer(entry, viewportOffset.x, viewportOffset.y, viewportSize.x, viewportSize.y, 0.0f);
}

void Cutscene::HideLayer(int id)
{
    // The entries are keyed by index, not id, so the id has to be searched for. The loop must end
    // after the erase, which invalidates the iterator.
    for (auto it = shownLayers.begin(); it != shownLayers.end(); ++it) {
        if (it->second.layer->id == id) {
            shownLayers.erase(it);
            return;
        }
    }
}

ShownCutsceneLayer* Cutscene::FindShownLayer(int id)
{
    for (auto& [index, entry] : shownLayers)
        if (entry.layer->id == id) return &entry;
    return nullptr;
}

CutsceneLayer* Cutscene::FindLayer(int id)
{
    // Finds hidden layers as well, unlike FindShownLayer. Both return null for an id they do not
    // find.
    auto it = layers.find(id);
    return it == layers.end() ? nullptr : &it->second;
}

void Cutscene::UpdateShownLayer(ShownCutsceneLayer& entry, float offsetX, float offsetY, float width,
                                float height, float dt)
{
    CutsceneLayer& layer = *entry.layer;
    if (entry.moving) {
        // It stops when this step carries it past its end. A layer that starts beyond its
        // end (its velocity points away) never reaches it and travels on, rather than
        // jumping to the end in its first frame.
        const bool before = Dot(layer.direction, entry.position - layer.endPosition) <= 0.0f;
        entry.position = entry.position + layer.velocity * dt;
        // With the end at x = 0.5 and a velocity of 0.2, a step of 0.5 s from 0.45 reaches 0.55.
        // That is past the end, so the layer is set to exactly 0.5 and stops.
        if (before && Dot(layer.direction, entry.position - layer.endPosition) > 0.0f) {
            entry.position = layer.endPosition;
            entry.moving = false;
        }
    }
    const Vector2 size(width, height);
    // The shake is added only to the drawn point, never to the stored position, so it cannot push
    // a layer off its path or trigger the stop above.
    const Vector2 pixel =
        Vector2(offsetX, offsetY) + (entry.position + entry.shakeOffset).MultiplyComponents(size);
    layer.sprite.SetPixelPosition(pixel);
    // Scaled by width alone, so the image keeps its proportions: a viewport 1280 wide with a
    // design width of 1920 gives 0.667 times the entry's own scale.
    layer.sprite.scale = designResolution.x > 0.0f ? width / designResolution.x * entry.scale : entry.scale;
}

void Cutscene::Update(float dt)
{
    // Checked every frame, so this both starts the music and plays it again once it has ended.
    if (music && music->owner && !music->owner->IsMusicPlaying(music)) music->owner->PlayMusic(music);
    elapsed += dt;
    for (auto& [index, entry] : shownLayers)
        UpdateShownLayer(entry, viewportOffset.x, viewportOffset.y, viewportSize.x, viewportSize.y, dt);
    // Events run after the loop over shownLayers has finished, because ShowLayer and HideLayer
    // change that container and must not do so while it is being walked.
    for (int i = 0; i < events.count; ++i) {
        // LoadEvent does not set this pointer, so an event can rely on it only from its first
        // Update onwards.
        events[i]->cutscene = this;
        events[i]->Update(dt);
    }
}

void Cutscene::RenderOverlay()
{
    SpriteBatch* batch = Overlay().sprites;
    if (batch) {
        for (auto& [index, entry] : shownLayers)
            if (entry.layer->sprite.texture) batch->Add(&entry.layer->sprite);
        // A first bar position of (-1, -1) means that there are no bars. Otherwise the one cover
        // sprite is used for both, moved between the two calls.
        if (cover && cover->texture && !(barPositions[0].x == -1.0f && barPositions[0].y == -1.0f)) {
            cover->SetPixelPosition(barPositions[0]);
            batch->Add(cover);
            cover->SetPixelPosition(barPositions[1]);
            batch->Add(cover);
        }
    }
    Scene::RenderOverlay();
}

void Cutscene::UpdateLayerSprites()
{
    // Hidden layers are refreshed too, so that one shown later already fits the new client size.
    for (auto& [id, layer] : layers) layer.sprite.OnResize();
}
