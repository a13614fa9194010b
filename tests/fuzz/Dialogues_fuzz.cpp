// Arbitrary dialogues files loaded as the level builder loads them, then run for a few
// frames with requests for every dialogue, a checkpoint and a restore, so that no file can
// crash the dialogue engine.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/DialogueDisplay.h"
#include "level/DialogueEngine.h"
#include "shell/XMLReader.h"

namespace {

class Box : public DialogueDisplay {
public:
    bool SetDialogueLine(const DialogueLine* line) override { return line == nullptr || !line->text.empty(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Box box;
    DialogueEngine engine;
    engine.gui = &box;
    XMLReader reader;
    reader.OpenFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reader.GoToChild("Dialogue")) {
        do engine.LoadDialogue(reader);
        while (reader.GoToNextSibling());
    }
    engine.TakeSnapshot();
    for (const auto& [id, dialogue] : engine.dialogues) engine.Notify(Message(MSG_START_DIALOGUE, id));
    for (int frame = 0; frame < 64; ++frame) {
        engine.Update(0.25f);
        if (frame == 8) engine.TakeSnapshot();
        if (frame == 16) engine.RestoreSnapshot(engine.snapshot);
    }
    engine.Reset();
    return 0;
}
