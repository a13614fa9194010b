// The engine's cache of effects by exact path: each path is compiled once and the same
// Effect goes to every caller. The manager owns its effects for the rest of the run.
#pragma once

#include <string>

#include "render/Effect.h"
#include "shell/GrowingArray.h"

class EffectManager {
public:
    EffectManager();
    ~EffectManager();
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // The cached effect whose path has exactly these bytes, else Load.
    Effect* Get(const std::string& path);
    // A new effect; on success cached and returned, on failure null and nothing cached.
    Effect* Load(const std::string& path);

    // The loaded effects in load order.
    int Count() const { return effects.count; }
    Effect* GetEffect(int index) const { return effects[index]; }
    // Deletes every effect; used when the device they live on goes away.
    void Clear();

private:
    GrowingArray<Effect*> effects;
};
