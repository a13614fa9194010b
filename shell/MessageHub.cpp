// The hub singleton and message delivery.
#include "shell/MessageHub.h"

#include "shell/Subscriber.h"

namespace {

// Never deleted: subscribers of static lifetime may still leave their lists at exit.
MessageHub* gHub = nullptr;

}  // namespace

MessageHub::MessageHub()
{
    for (GrowingArray<Subscriber*>& list : lists_) list.Init(4);
}

void MessageHub::Create()
{
    if (gHub) return;
    gHub = new MessageHub();
    // Once the event engine and the dialogue engine are members, they are subscribed here
    // (to MSG_TRIGGER_EVENT and MSG_START_DIALOGUE), then the particle manager loads the
    // emitter library named by "ParticleEmitters" in Assets\Root.xml and the projectile
    // pool loads its directory.
}

MessageHub* MessageHub::Get() { return gHub; }

void MessageHub::Send(Message message)
{
    if (message.type < 0 || message.type >= MESSAGE_TYPE_COUNT) return;
    const GrowingArray<Subscriber*>& list = lists_[message.type];
    // Count and storage are read again at every step: receivers may change the list.
    for (int i = 0; i < list.count; ++i) list.items[i]->Notify(message);
}

const GrowingArray<Subscriber*>& MessageHub::GetSubscribers(int type) const
{
    static const GrowingArray<Subscriber*> kNone;
    if (type < 0 || type >= MESSAGE_TYPE_COUNT) return kNone;
    return lists_[type];
}
