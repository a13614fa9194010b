// The head-up display of a running level. The game state holds one for the whole run:
// Init once at start-up, Update every frame of play, Render every frame it is drawn. It
// owns every HUD element (the three sliding text panels, the bars and overlays, the
// weapons panel and distance readout, the warnings and signals, the mission and enemy
// markers, two decorative frames), listens on the bus for what the HUD reacts to, and is
// the level's HUD (LevelHud), the dialogue's box and the upgrades' text panel.
#pragma once

#include <string>

#include "flow/DialogueBox.h"
#include "flow/GUISaveData.h"
#include "flow/MissionsPanel.h"
#include "flow/UpgradesPanel.h"
#include "level/LevelHud.h"
#include "objects/UpgradeTextPanel.h"
#include "render/Sprite.h"
#include "shell/Subscriber.h"
#include "shell/Vector2.h"
#include "shell/Vector3.h"

class Camera;
class Level;
class Mission;
class Player;
class XMLReader;

class GUI : public Subscriber, public LevelHud, public UpgradeTextPanel {
public:
    static constexpr const char* kLeftFramePath = "Assets\\Graphics\\Sprites\\GUI\\left_frame.dds";
    static constexpr const char* kRightFramePath = "Assets\\Graphics\\Sprites\\GUI\\right_frame.dds";
    static constexpr const char* kCheckpointPath = "Assets\\Graphics\\Sprites\\GUI\\checkpoint_sprite.dds";
    static constexpr float kCheckpointDisplayTime = 3.0f;
    static constexpr int kLayoutOffsetCount = 30;

    GUI();
    // Leaves every message list it joined and deletes what it created.
    ~GUI() override;
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;

    // Reads the HUD settings named by "Assets\Root.xml", creates the sprites and joins
    // the 14 message lists it reacts to. The player and camera are kept, not owned.
    void Init(Player* player, Camera* camera);
    // One frame of HUD logic; dt already clamped by the game state.
    void Update(float dt);
    // Queues the HUD's sprites and texts on the frame's lists; nothing is drawn here.
    void Render();
    void Notify(Message message) override;
    // Re-sizes and re-places every element for the current client size.
    void Layout();

    // LevelHud.
    void Reset() override;
    void FillSaveRecord() override;
    const GUISaveData& GetSaveRecord() const override { return saveRecord; }
    void RestoreFromRecord(const GUISaveData& record) override;
    // The mission is kept, not owned; it must outlive its display.
    void ShowMission(Mission* mission) override;
    void SetLevel(Level* newLevel) override { level = newLevel; }
    void ResetDistance(const Vector3& reference) override;
    void SetWeaponIcons(const Sprite* primary, const Sprite* secondary) override;
    // DialogueDisplay: always takes the line.
    bool SetDialogueLine(const DialogueLine* line) override;
    // UpgradeTextPanel.
    void AddUpgradeText(const std::string& text) override;

    // The shield bar's number: the value truncated toward zero.
    void SetShieldText(float value);

    // The pieces of one frame, in Update's and Render's order.
    void UpdateMissionsPanel(float dt);
    void UpdateDialogueBox(float dt);
    void UpdateUpgradesPanel(float dt);
    void DrawMissionsPanel();
    void DrawDialogueBox();
    void DrawUpgradesPanel();

    // Read by tests and the marker driving.
    Player* GetPlayer() const { return player; }
    Camera* GetCamera() const { return camera; }
    Level* GetLevel() const { return level; }
    const Mission* GetMission() const { return mission; }
    const DialogueLine* GetCurrentLine() const { return dialogueBox.GetLine(); }
    float GetHeightToWidth() const { return heightToWidth; }
    float GetCheckpointTimer() const { return checkpointTimer; }
    const float* GetLayoutOffsets() const { return layoutOffsets; }
    MissionsPanel& GetMissionsPanel() { return missionsPanel; }
    DialogueBox& GetDialogueBox() { return dialogueBox; }
    UpgradesPanel& GetUpgradesPanel() { return upgradesPanel; }
    Sprite* GetLeftFrame() const { return leftFrame; }
    Sprite* GetRightFrame() const { return rightFrame; }
    Sprite& GetCheckpointSprite() { return checkpointSprite; }

private:
    void LoadMissionsPanel(XMLReader& index);
    void LoadDialogueBox(XMLReader& index);
    void LoadUpgradesPanel(XMLReader& index);
    void SubscribeAll();

    Player* player = nullptr;
    Camera* camera = nullptr;
    Level* level = nullptr;
    Mission* mission = nullptr;
    std::string scratchText;
    Sprite checkpointSprite;
    float checkpointDisplayTime = kCheckpointDisplayTime;
    float checkpointTimer = 0.0f;
    float heightToWidth = 0.0f;
    DialogueBox dialogueBox;
    UpgradesPanel upgradesPanel;
    MissionsPanel missionsPanel;
    float layoutOffsets[kLayoutOffsetCount] = {};
    GUISaveData saveRecord;
    Sprite* leftFrame = nullptr;   // owned
    Sprite* rightFrame = nullptr;  // owned
};
