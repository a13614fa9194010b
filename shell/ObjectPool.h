// A pool of a fixed number of objects, all built once when the pool is initialised, so
// acquiring and releasing during play never allocates and objects never move. The owner
// sets up an acquired object itself; the pool does not reset objects on release.
#pragma once

#include "shell/GrowingArray.h"

template <typename T, int Limit>
class ObjectPool {
    static_assert(Limit > 0, "a pool holds at least one object");

public:
    GrowingArray<T*> live;       // handed out, in no particular order
    GrowingArray<T> storage;     // the Limit objects; filled once, never reallocated
    GrowingArray<T*> freeStack;  // not handed out; the top is handed out next

    ObjectPool() = default;
    // Copies would hold pointers into the other pool's storage.
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Builds the Limit objects as copies of initial. The free stack holds object 0 at its
    // bottom, so the first Acquire hands out the last object. Only the first call builds:
    // rebuilding would move objects that may be handed out.
    void Init(const T& initial)
    {
        if (storage.items) return;
        live.Init(Limit);
        freeStack.Init(Limit);
        storage.Init(Limit);
        for (int i = 0; i < Limit; ++i) {
            storage.Add(initial);
            freeStack.Add(&storage.items[i]);
        }
    }

    // Null when Limit objects are live (or the pool was never initialised).
    T* Acquire()
    {
        if (live.count == Limit || freeStack.count == 0) return nullptr;
        T* object = freeStack.items[--freeStack.count];
        live.Add(object);
        return object;
    }

    // An object that is not live is ignored.
    void Release(T* object)
    {
        const int i = live.Find(object);
        if (i < 0) return;
        freeStack.Add(object);
        live.items[i] = live.items[live.count - 1];
        --live.count;
    }
};
