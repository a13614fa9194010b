// The game context: one object, created once at start-up and never destroyed, that holds
// the 50 subscriber lists of the message bus and the game-wide services any code reaches
// through MessageHub::Get. Sending a message calls every subscriber of its type at once,
// in subscription order, before Send returns.
#pragma once

#include "shell/GrowingArray.h"
#include "shell/Message.h"

class EventEngine;
class DialogueEngine;
class FontManager;
class ParticleManager;
class ProjectilePool;
class Subscriber;

class MessageHub {
public:
    // Creates the hub; later calls keep the existing one.
    static void Create();
    // The hub, or null before Create.
    static MessageHub* Get();

    // Delivers the message to the list of its type. A receiver may send from its Notify
    // (delivered completely, depth first, before the walk goes on), subscribe (reached in
    // this same walk) or leave (the last subscriber moves into its slot and misses this
    // message when that slot was already visited). Types outside 0..49 are ignored.
    void Send(Message message);

    // The subscribers of a type in delivery order; an empty list for a type outside 0..49.
    const GrowingArray<Subscriber*>& GetSubscribers(int type) const;

    // Runs the event chains that MSG_TRIGGER_EVENT asks for; the only receiver of that type.
    EventEngine* GetEventEngine() { return eventEngine_; }
    FontManager* GetFontManager() { return fontManager_; }
    // The weapons fire through it; the game state tells it the level in play.
    ProjectilePool* GetProjectilePool() { return projectilePool_; }
    ParticleManager* GetParticleManager() { return particleManager_; }
    // Runs the level's dialogues; subscribed to MSG_START_DIALOGUE.
    DialogueEngine* GetDialogueEngine() { return dialogueEngine_; }

    MessageHub(const MessageHub&) = delete;
    MessageHub& operator=(const MessageHub&) = delete;

private:
    friend class Subscriber;

    MessageHub();

    // Members are built in this order: the lists, the event engine, the projectile pool,
    // the font manager, the dialogue engine and the particle manager. The hub owns them
    // and, never being destroyed, keeps them for the whole run.
    GrowingArray<Subscriber*> lists_[MESSAGE_TYPE_COUNT];
    EventEngine* eventEngine_ = nullptr;
    ProjectilePool* projectilePool_ = nullptr;
    FontManager* fontManager_ = nullptr;
    DialogueEngine* dialogueEngine_ = nullptr;
    ParticleManager* particleManager_ = nullptr;
};
