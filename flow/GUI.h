// The head-up display of a running level. The game state holds one for the whole run:
// Init once at start-up, Update every frame of play, Render every frame it is drawn. It
// owns every HUD element (the three sliding text panels, the bars and overlays, the
// weapons panel and distance readout, the warnings and signals, the mission and enemy
// markers, two decorative frames), listens on the bus for what the HUD reacts to, and is
// the level's HUD (LevelHud), the dialogue's box and the upgrades' text panel.
#pragma once

#include <string>

#include "flow/CheckpointSprite.h"
#include "flow/CrossHair.h"
#include "flow/DamagedOverlay.h"
#include "flow/DialogueBox.h"
#include "flow/DistanceReadout.h"
#include "flow/EnemyArrow.h"
#include "flow/EnemyMarker.h"
#include "flow/EnemyMissileFrame.h"
#include "flow/GUISaveData.h"
#include "flow/HealthBar.h"
#include "flow/HitMarker.h"
#include "flow/MarkerDriving.h"
#include "flow/MissileWarning.h"
#include "flow/MissionArrow.h"
#include "flow/MissionFrame.h"
#include "flow/MissionsPanel.h"
#include "flow/OutOfBoundsWarning.h"
#include "flow/PlayerGauges.h"
#include "flow/ResourceBar.h"
#include "flow/ShieldBar.h"
#include "flow/SolarFlareWarning.h"
#include "flow/UpgradesPanel.h"
#include "flow/WeaponsPanel.h"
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
    const float* GetLayoutOffsets() const { return layoutOffsets; }
    MissionsPanel& GetMissionsPanel() { return missionsPanel; }
    DialogueBox& GetDialogueBox() { return dialogueBox; }
    UpgradesPanel& GetUpgradesPanel() { return upgradesPanel; }
    Sprite* GetLeftFrame() const { return leftFrame; }
    Sprite* GetRightFrame() const { return rightFrame; }
    CheckpointSprite& GetCheckpointSprite() { return checkpoint; }
    EnemyArrow& GetEnemyArrow() { return enemyArrow; }
    EnemyMissileFrame& GetEnemyMissileFrame() { return enemyMissileFrame; }
    EnemyMarker& GetEnemyMarker() { return enemyMarker; }
    MarkerDriving& GetMarkerDriving() { return markerDriving; }
    MissionArrow& GetMissionArrow() { return missionArrow; }
    MissionFrame& GetMissionFrame() { return missionFrame; }
    ResourceBar& GetResourceBar() { return resourceBar; }
    HealthBar& GetHealthBar() { return healthBar; }
    ShieldBar& GetShieldBar() { return shieldBar; }
    WeaponsPanel& GetWeaponsPanel() { return weaponsPanel; }
    DistanceReadout& GetDistanceReadout() { return distanceReadout; }
    SolarFlareWarning& GetSolarFlare() { return solarFlare; }
    OutOfBoundsWarning& GetOutOfBounds() { return outOfBounds; }
    CrossHair* GetCrossHair() const { return crossHair; }
    HitMarker* GetHitMarker() const { return hitMarker; }
    MissileWarning& GetMissileWarning() { return missileWarning; }
    DamagedOverlay* GetDamagedOverlay() const { return damagedOverlay; }

private:
    void LoadMissionsPanel(XMLReader& index);
    void LoadDialogueBox(XMLReader& index);
    void LoadUpgradesPanel(XMLReader& index);
    void SubscribeAll();
    // The damage reactions: the shake the bars ask for is started on the player.
    void OnPlayerDamaged();
    void OnFlareDamage();
    void UpdateMissionMarkers();
    void UpdateEnemyMarkers();
    // The HUD layout's record of the offsets the element loaders read.
    void KeepLayoutOffsets();

    Player* player = nullptr;
    Camera* camera = nullptr;
    Level* level = nullptr;
    Mission* mission = nullptr;
    CheckpointSprite checkpoint;
    float heightToWidth = 0.0f;
    EnemyArrow enemyArrow;
    EnemyMissileFrame enemyMissileFrame;
    MarkerDriving markerDriving;
    DialogueBox dialogueBox;
    UpgradesPanel upgradesPanel;
    ResourceBar resourceBar;
    HealthBar healthBar;
    ShieldBar shieldBar;
    WeaponsPanel weaponsPanel;
    MissionsPanel missionsPanel;
    MissionArrow missionArrow;
    MissionFrame missionFrame;
    DistanceReadout distanceReadout;
    SolarFlareWarning solarFlare;
    OutOfBoundsWarning outOfBounds;
    float layoutOffsets[kLayoutOffsetCount] = {};
    EnemyMarker enemyMarker;
    CrossHair* crossHair = nullptr;  // owned
    HitMarker* hitMarker = nullptr;  // owned
    MissileWarning missileWarning;
    DamagedOverlay* damagedOverlay = nullptr;  // owned
    GUISaveData saveRecord;
    Sprite* leftFrame = nullptr;   // owned
    Sprite* rightFrame = nullptr;  // owned
    // This frame's player values, read once at the start of Update.
    PlayerGauges gauges;
};
