// Queuing a sound effect for the sound engine's next update.
#include "shell/SoundEffectInstance.h"

#include "shell/SoundEffectDesc.h"
#include "shell/SoundEngine.h"

void SoundEffectInstance::Play()
{
    if (!owner || !desc) return;
    // Two queued starts of a looping sound would leave one loop on a slot that nothing
    // links back to, playing for ever.
    if (desc->loop && (slot != -1 || queued > 0)) return;
    owner->QueueEffect(this);
}
