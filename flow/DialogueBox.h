// The HUD's dialogue box: the current dialogue line with its portrait, on a box that slides
// up from the bottom edge when a line arrives and back down when the dialogue ends. A
// line's own font, colour and size stay in force until the box has closed.
#pragma once

#include <map>
#include <string>

#include "render/Sprite.h"
#include "render/TextItem.h"
#include "shell/Vector2.h"
#include "shell/Vector4.h"

struct DialogueLine;
class XMLReader;

class DialogueBox {
public:
    DialogueBox();
    ~DialogueBox();
    DialogueBox(const DialogueBox&) = delete;
    DialogueBox& operator=(const DialogueBox&) = delete;

    // Reads the settings file at the path (root attributes and the DialogueImages
    // portraits) for a client of width x height. The four raw offsets of the two
    // positions go to offsets[0..3]; the box rests at its minimum position.
    void Load(const std::string& path, int width, int height, float offsets[4]);

    // Shows the line, or with null closes the box; always taken.
    bool SetLine(const DialogueLine* line);
    // One frame of slide; the portrait follows the box.
    void Update(float dt);
    // The box, its portrait and the text, while a line is shown.
    void Draw();
    // Tucked away with no line, portrait id 0 and an empty text.
    void Reset();
    // New end positions for the client size from the offsets, the box re-placed by where
    // it stood between them.
    void Layout(int width, int height, const float offsets[4]);

    // A kept position (a checkpoint's): the box is put there at once.
    void RestorePosition(const Vector2& at) { PlaceBox(at); }

    const DialogueLine* GetLine() const { return line; }
    // The portrait of the id, or null when no Image names it.
    Sprite* FindPortrait(int id);
    const std::map<int, Sprite*>& GetPortraits() const { return portraits; }

    TextItem text;
    Vector2 size;
    Vector2 minPosition;
    Vector2 maxPosition;
    Vector2 position;
    float scrollingTime = 0.0f;
    std::string defaultFont;
    float defaultFontSize = 0.0f;
    Vector4 defaultColour;
    Vector2 textOffset;
    Sprite sprite;
    float slideTimer = 0.0f;
    bool opening = false;
    bool sliding = false;
    int defaultPortraitId = 0;
    int portraitId = 0;

private:
    void PlaceBox(const Vector2& at);
    // The text back to the box's own font, size and colour.
    void UseDefaultLook();

    std::map<int, Sprite*> portraits;    // owned
    const DialogueLine* line = nullptr;  // the dialogue's; shown while set
};
