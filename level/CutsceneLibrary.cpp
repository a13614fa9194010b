// The cutscene library (see CutsceneLibrary.h).
#include "level/CutsceneLibrary.h"

#include <cstdio>
#include <string>

#include "level/Cutscene.h"
#include "render/OverlayServices.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "shell/XMLReader.h"

// Loads the cutscenes by level and fits them to the window. Load finds the list path and LoadList
// reads the shared settings, then builds one cutscene per entry, each holding a pointer to the
// library's single cover sprite. Both end in UpdateViewport, even on failure, so the viewport is
// laid out with whatever was loaded. UpdateViewport computes the letterbox once per window size
// and copies it into every cutscene, which is why it runs after the list has been read.
CutsceneLibrary::CutsceneLibrary() = default;

// Defined here because destroying the map needs the complete Cutscene type, which the header only
// declares.
CutsceneLibrary::~CutsceneLibrary() = default;

void CutsceneLibrary::Load()
{
    XMLReader root;
    root.Open("Assets\\Root.xml");
    const std::string listPath = root.HasCurrentElement() ? root.ReadChildText("Cutscenes") : std::string();
    if (listPath.empty()) {
        std::fprintf(stderr,
                     "CutsceneLibrary: Assets\\Root.xml names no Cutscenes list; no cutscene will play\n");
        UpdateViewport();
        return;
    }
    LoadList(listPath);
}

void CutsceneLibrary::LoadList(const std::string& listPath)
{
    XMLReader reader;
    reader.Open(listPath);
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "CutsceneLibrary: cannot read \"%s\"; no cutscene will play\n",
                     listPath.c_str());
        UpdateViewport();
        return;
    }
    if (!reader.GoToChild("Settings")) {
        std::fprintf(stderr, "CutsceneLibrary: \"%s\" has no Settings; no cutscene will play\n",
                     listPath.c_str());
        UpdateViewport();
        return;
    }
    designResolution = reader.GetVector2("resolution");
    cover.Initialize();
    const std::string coverPath = reader.GetString("cover");
    TextureManager* textures = Overlay().textures;
    cover.texture = textures && !coverPath.empty() ? textures->Get(coverPath, true) : nullptr;
    cover.SetSize(Vector2(32.0f, 32.0f));
    reader.GoToParent();

    // Every position is a fraction of the design resolution: without one nothing can be placed.
    if (!(designResolution.x > 0.0f && designResolution.y > 0.0f)) {
        std::fprintf(stderr, "CutsceneLibrary: \"%s\" gives no usable resolution; no cutscene will play\n",
                     listPath.c_str());
        // A zero resolution makes UpdateViewport use the whole window without bars.
        designResolution = Vector2();
        UpdateViewport();
        return;
    }

    if (reader.GoToChild("Cutscene")) {
        do {
            int level = 0;
            const std::string path = reader.GetString("path");
            if (!reader.ReadAttribute("level", level) || path.empty()) {
                std::fprintf(stderr, "CutsceneLibrary: a Cutscene entry without level or path is skipped\n");
                // In a do loop, continue still evaluates the condition, so the reader moves on to
                // the next entry.
                continue;
            }
            // A later entry for the same level replaces the earlier one, and if it fails to load
            // the level ends up with no cutscene. The object is built in place because a Cutscene
            // cannot be copied.
            cutscenes.erase(level);
            Cutscene& cutscene = cutscenes.try_emplace(level).first->second;
            // A cutscene that cannot be read is dropped, so that its level simply starts
            // instead of showing an empty screen until the player skips it.
            if (!cutscene.Load(path, &cover, designResolution)) cutscenes.erase(level);
        } while (reader.GoToNextSameName());
    }
    UpdateViewport();
}

bool CutsceneLibrary::HasCutscene(int level) const
{
    return cutscenes.count(level) != 0;
}

Scene* CutsceneLibrary::GetCutscene(int level)
{
    return FindCutscene(level);
}

Cutscene* CutsceneLibrary::FindCutscene(int level)
{
    auto it = cutscenes.find(level);
    // The address stays valid while other levels are added or erased, but not once this level's
    // own entry is erased.
    return it == cutscenes.end() ? nullptr : &it->second;
}

void CutsceneLibrary::ResetCutscene(int level)
{
    if (Cutscene* cutscene = FindCutscene(level)) cutscene->Reset();
}

void CutsceneLibrary::UpdateViewport()
{
    const int w = clientSize.width, h = clientSize.height;
    if (w == lastWidth && h == lastHeight) return;
    lastWidth = w;
    lastHeight = h;
    const float W = static_cast<float>(w), H = static_cast<float>(h);

    viewportSize = Vector2(W, H);
    viewportOffset = Vector2();
    Vector2 barSize(32.0f, 32.0f);
    Vector2 bars[2] = {Vector2(-1.0f, -1.0f), Vector2(-1.0f, -1.0f)};

    const float rw = designResolution.x, rh = designResolution.y;
    // A window of no area, or a library without a design, keeps the whole window and no bars.
    if (w > 0 && h > 0 && rw > 0.0f && rh > 0.0f && H / W != rh / rw) {
        // The full window width is tried first. A 1280x720 design in a 1024x768 window gives a
        // height of 576 and an offset of (0, 96).
        float height = rh / rw * W;
        viewportSize = Vector2(W, height);
        viewportOffset = Vector2(0.0f, (H - height) * 0.5f);
        // Too tall for the window, so the full height is used instead. A 1024x768 design in a
        // 1600x900 window would need 1200 rows, so the width becomes 1200 and the offset (200, 0).
        if (height > H) {
            const float width = rw / rh * H;
            viewportSize = Vector2(width, H);
            viewportOffset = Vector2((W - width) * 0.5f, 0.0f);
        }
        // Rounding can fit the window with no room to spare: then there is nothing to cover
        // (bars of the whole window's size would hide the picture).
        if (viewportOffset.x != 0.0f || viewportOffset.y != 0.0f) {
            barSize = Vector2(viewportOffset.x == 0.0f ? W : viewportOffset.x,
                              viewportOffset.y == 0.0f ? H : viewportOffset.y);
            // Bar positions are centres. In the 1024x768 example the bars are 1024x96, centred at
            // (512, 48) and (512, 720).
            bars[0] = barSize * 0.5f;
            bars[1] = Vector2(W - barSize.x * 0.5f, H - barSize.y * 0.5f);
        }
    }

    if (w > 0 && h > 0) {
        cover.SetSize(barSize);
        cover.OnResize();
    }
    for (auto& [level, cutscene] : cutscenes) {
        cutscene.viewportSize = viewportSize;
        cutscene.viewportOffset = viewportOffset;
        // A window of no area leaves the layer sprites as they were last built, and the next
        // usable size rebuilds them.
        if (w > 0 && h > 0) cutscene.UpdateLayerSprites();
        cutscene.barPositions[0] = bars[0];
        cutscene.barPositions[1] = bars[1];
    }
}
