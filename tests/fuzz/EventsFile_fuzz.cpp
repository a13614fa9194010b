// Feeds arbitrary bytes to the event engine as a level's events file, then runs every chain
// it read for a bounded number of frames on a level of one prop-like entity, saves each chain
// and takes and restores a snapshot, so that no events file can crash or hang the engine.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "level/EventEngine.h"
#include "level/EventLevel.h"
#include "objects/Entity.h"
#include "shell/MessageHub.h"
#include "shell/XMLReader.h"

namespace {

class Block : public Entity {
public:
    void Release() override {}
};

// Every id names the one block, so moves and turns have something to work on.
class OneBlockLevel : public EventLevel {
public:
    Entity* FindEntity(int, int index) override { return index == 0 ? &block : nullptr; }
    Block block;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MessageHub::Create();
    const std::string file = (fuzz::ScratchFolder("events_fuzz") / "Events.xml").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    OneBlockLevel level;
    EventEngine engine;
    engine.SetLevel(&level);
    engine.LoadEventsFile(file);
    std::vector<int> ids;
    for (const auto& [id, record] : engine.GetEvents()) ids.push_back(id);
    for (int id : ids) engine.Notify(Message(MSG_TRIGGER_EVENT, id));
    engine.Notify(Message(MSG_TRIGGER_EVENT, -1));
    for (int frame = 0; frame < 64; ++frame) {
        engine.Update(frame % 3 == 0 ? 0.0f : 0.25f);
        if (frame == 20) engine.TakeSnapshot();
    }
    engine.RestoreState(engine.GetSnapshot());
    engine.Update(0.25f);

    XMLReader saved;
    saved.OpenFromText("<Saved/>");
    for (int id : ids) {
        saved.AddChild("Event");
        engine.SaveEvents(saved, id);
        saved.GoToParent();
    }
    EventEngine back;
    back.ParseEventChain(saved);
    return 0;
}
