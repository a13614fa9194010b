// Where the game's entity services live.
#include "objects/EntityServices.h"

#include "shell/Engine.h"
#include "shell/MessageHub.h"

// Starts with null pointers and fills in what the engine and the message hub can supply at the
// moment of the call.
EntityServices EntityServices::FromEngine()
{
    EntityServices services;
    if (Engine* engine = Engine::GetInstance()) {
        services.models = &engine->modelManager;
        services.sounds = &engine->soundEngine;
    }
    if (MessageHub* hub = MessageHub::Get()) services.particles = hub->GetParticleManager();
    return services;
}
