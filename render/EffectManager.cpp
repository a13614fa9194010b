// The effect cache (see EffectManager.h).
#include "render/EffectManager.h"

// Finds an effect by comparing paths from the start of the list and compiles on a miss; a failed
// load is deleted and not remembered, so the next Get tries that path again.
EffectManager::EffectManager()
{
    effects.Init(4);
}

EffectManager::~EffectManager()
{
    Clear();
}

void EffectManager::Clear()
{
    for (Effect* effect : effects) delete effect;
    effects.count = 0;
}

Effect* EffectManager::Get(const std::string& path)
{
    for (Effect* effect : effects)
        if (effect->GetPath() == path) return effect;
    return Load(path);
}

Effect* EffectManager::Load(const std::string& path)
{
    Effect* effect = new Effect();
    if (!effect->Load(path)) {
        delete effect;
        return nullptr;
    }
    effects.Add(effect);
    return effect;
}
