// One of the four point-light slots of a model instance: a light and how strongly it
// lights the instance. An empty slot holds no light and the influence kEmptyInfluence.
#pragma once

class Light;

struct PointLightSlot {
    // The float whose bits are 0xC97423FE.
    static constexpr float kEmptyInfluence = -999999.875f;

    Light* light = nullptr;
    float influence = kEmptyInfluence;
};
