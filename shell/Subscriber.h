// The base of every object that receives bus messages. A subscriber joins the list of a
// message type with Subscribe and is called through Notify for every message of that type
// until it leaves with Unsubscribe; its destructor leaves every list it is still in, so a
// destroyed object is never called.
#pragma once

#include <cstdint>

#include "shell/Message.h"

class Subscriber {
public:
    Subscriber() = default;
    // A copy is a new receiver: it is in no list until it subscribes itself.
    Subscriber(const Subscriber&) {}
    Subscriber& operator=(const Subscriber&) { return *this; }
    virtual ~Subscriber();

    // Called once for every message of a subscribed type; the default does nothing.
    virtual void Notify(Message message);

    // Joins the list of the type unless already in it. Types outside 0..49 are ignored.
    void Subscribe(int type);
    // Leaves the list of the type: the list's last subscriber takes this one's place.
    void Unsubscribe(int type);
    // Leaves every list this subscriber is in.
    void UnsubscribeAll();

    bool IsSubscribed(int type) const;

    // MessageHub::Send on the hub.
    static void Send(Message message);

private:
    // One bit per message type whose list holds this object, so that leaving everything
    // touches only those lists.
    uint64_t subscribedTypes_ = 0;
};
