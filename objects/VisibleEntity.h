// An entity that is drawn: it embeds the model instance of its model and moves it, and its
// point light, with the entity every frame.
#pragma once

#include "objects/Entity.h"
#include "platform/gpu/Device.h"
#include "render/ModelInstance.h"

class Model;

class VisibleEntity : public Entity {
public:
    // The model is the model manager's; the entity never frees it.
    explicit VisibleEntity(Model* model);

    // As Entity's, and the model instance is placed at the record's orientation.
    void InitFromSpawnRecord(EntityData& record) override;
    // Moves the model instance and the light with the matrix and offers the light to the
    // entity's own model. Always true.
    bool Update(float dt) override;
    ModelInstance* GetModelInstance() override;
    bool IsVisible() const override;

    // Sets "ReflectionCubeMap" of the effect that draws the model: the model's own for a
    // single model, its first child's for a group; a group without children sets nothing.
    void SetReflectionCubeMap(gpu::TextureHandle cubeMap);
    // Points the instance at another copy of its model, when the model cache that held the
    // first one has been emptied (the player's ship lives across levels).
    void ReplaceModel(Model* model) { modelInstance.model = model; }

protected:
    ModelInstance modelInstance;
};
