// Joining and leaving the hub's subscriber lists.
#include "shell/Subscriber.h"

#include <cstdio>

#include "shell/MessageHub.h"

namespace {

// Guards both the index into the hub's lists and the shift in Bit, where a count of 64 or more is
// undefined.
bool IsMessageType(int type)
{
    return type >= 0 && type < MESSAGE_TYPE_COUNT;
}

uint64_t Bit(int type)
{
    // The one must be 64 bits wide: a 32-bit int could not be shifted to type 40.
    return uint64_t{1} << type;
}

}  // namespace

Subscriber::~Subscriber()
{
    UnsubscribeAll();
}

void Subscriber::Notify(Message) {}

void Subscriber::Subscribe(int type)
{
    if (!IsMessageType(type)) return;
    MessageHub* hub = MessageHub::Get();
    if (!hub) {
        std::fprintf(stderr, "Subscriber: subscribing to message %d before the message hub exists\n", type);
        // The type's bit stays clear, so IsSubscribed is false and a later call can still join.
        return;
    }
    GrowingArray<Subscriber*>& list = hub->lists_[type];
    if (list.Find(this) < 0) list.Add(this);
    subscribedTypes_ |= Bit(type);
}

void Subscriber::Unsubscribe(int type)
{
    if (!IsMessageType(type) || !(subscribedTypes_ & Bit(type))) return;
    // Cleared even when the hub is already gone, so the mask still reaches 0 in UnsubscribeAll.
    subscribedTypes_ &= ~Bit(type);
    if (MessageHub* hub = MessageHub::Get()) hub->lists_[type].RemoveCyclic(this);
}

void Subscriber::UnsubscribeAll()
{
    for (int type = 0; subscribedTypes_ != 0 && type < MESSAGE_TYPE_COUNT; ++type) Unsubscribe(type);
}

bool Subscriber::IsSubscribed(int type) const
{
    return IsMessageType(type) && (subscribedTypes_ & Bit(type));
}

void Subscriber::Send(Message message)
{
    if (MessageHub* hub = MessageHub::Get()) hub->Send(message);
}
