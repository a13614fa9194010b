// Visible entities: the model instance and the light follow the entity.
#include "objects/VisibleEntity.h"

#include "render/Effect.h"
#include "render/Light.h"
#include "render/Model.h"

// The entity's matrix drives everything here: Update derives the position from it, then hands both
// on to the model instance and the light, so a position set without changing the matrix is
// overwritten.
VisibleEntity::VisibleEntity(Model* model) : modelInstance(model) {}

void VisibleEntity::InitFromSpawnRecord(EntityData& spawnRecord)
{
    Entity::InitFromSpawnRecord(spawnRecord);
    // Places the instance before the first Update has run.
    modelInstance.SetWorld(spawnRecord.orientation);
}

bool VisibleEntity::Update(float /*dt*/)
{
    // Elements 12 to 14 hold the matrix's translation.
    position = Vector3(matrix.m[12], matrix.m[13], matrix.m[14]);
    modelInstance.SetWorld(matrix);
    if (light) {
        light->SetPosition(position);
        modelInstance.AddPointLight(light);
        light->UpdateDirection();
    }
    return true;
}

ModelInstance* VisibleEntity::GetModelInstance()
{
    return &modelInstance;
}

bool VisibleEntity::IsVisible() const
{
    return true;
}

void VisibleEntity::SetReflectionCubeMap(gpu::TextureHandle cubeMap)
{
    Model* model = modelInstance.model;
    if (!model) return;
    Effect* effect = nullptr;
    if (model->group) {
        // Only the first child's effect is used for a group, so a null first child also ends the
        // call.
        if (model->children.count == 0 || !model->children[0]) return;
        effect = model->children[0]->effect;
    } else {
        effect = model->effect;
    }
    if (effect) effect->GetReflectionCubeMapVariable().SetResource(cubeMap);
}
