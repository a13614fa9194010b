// The hub singleton and message delivery.
#include "shell/MessageHub.h"

#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "objects/ProjectilePool.h"
#include "render/FontManager.h"
#include "render/ParticleManager.h"
#include "shell/Engine.h"
#include "shell/Subscriber.h"
#include "shell/XMLReader.h"

namespace {

// Never deleted: subscribers of static lifetime may still leave their lists at exit.
MessageHub* gHub = nullptr;

}  // namespace

MessageHub::MessageHub()
{
    for (GrowingArray<Subscriber*>& list : lists_) list.Init(4);
    // The managers draw through the engine's device and caches; without an engine (tool
    // and unit-test runs) they load descriptions and draw nothing.
    Engine* engine = Engine::GetInstance();
    eventEngine_ = new EventEngine(engine ? &engine->soundEngine : nullptr);
    projectilePool_ = engine ? new ProjectilePool(&engine->modelManager, &engine->effectManager)
                             : new ProjectilePool(nullptr, nullptr);
    fontManager_ = new FontManager();
    dialogueEngine_ = new DialogueEngine();
    particleManager_ =
        engine ? new ParticleManager(&engine->textureManager, &engine->effectManager) : new ParticleManager();
    // The pool is built before the particle manager; its shots take emitters from it.
    projectilePool_->SetParticleManager(particleManager_);
}

void MessageHub::Create()
{
    if (gHub) return;
    gHub = new MessageHub();
    // Subscribing needs the hub in place, so it follows the construction.
    gHub->eventEngine_->Subscribe(MSG_TRIGGER_EVENT);
    gHub->dialogueEngine_->Subscribe(MSG_START_DIALOGUE);

    XMLReader root;
    root.Open("Assets\\Root.xml");
    const std::string emitters = root.ReadChildText("ParticleEmitters");
    if (!emitters.empty()) gHub->particleManager_->Load(emitters);
    // The types take their Hit emitters from the library, so it is read first.
    gHub->projectilePool_->LoadDirectory();
}

MessageHub* MessageHub::Get()
{
    return gHub;
}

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
