// Where the player finds the engine's services in the running game.
#include "objects/PlayerServices.h"

#include "shell/ClientSize.h"
#include "shell/Engine.h"
#include "shell/MessageHub.h"

PlayerServices PlayerServices::FromEngine()
{
    PlayerServices services;
    // Engine and hub are tested separately, so either may exist without the other.
    if (Engine* engine = Engine::GetInstance()) {
        services.input = &engine->GetInput();
        services.sound = &engine->soundEngine;
        services.frameRenderer = engine->GetFrameRenderer();
    }
    if (MessageHub* hub = MessageHub::Get()) services.particles = hub->GetParticleManager();
    // The leading :: is needed: inside the struct the plain name finds the field clientSize, not
    // the global.
    services.clientSize = &::clientSize;
    return services;
}
