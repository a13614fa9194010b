// The HUD: settings, the order of loading, updating and drawing its elements, its message
// reactions, the layout after a resize and its part in the level's life cycle.
#include "flow/GUI.h"

#include <cstdio>

#include "flow/DamageReaction.h"
#include "level/Level.h"
#include "objects/Player.h"
#include "platform/KeyCodes.h"
#include "render/OverlayServices.h"
#include "render/SpriteBatch.h"
#include "render/TextureManager.h"
#include "shell/ClientSize.h"
#include "shell/Input.h"
#include "shell/XMLReader.h"

namespace {

constexpr const char* kRootPath = "Assets\\Root.xml";
// Halves of these two, 274 and 144, are written out as plain numbers where the frames are placed
// in Init and Layout, so a new frame size has to be carried over there.
constexpr float kFrameWidth = 548.0f;
constexpr float kFrameHeight = 288.0f;
constexpr int kShakeSwings = 8;

// The message types the HUD reacts to, in the order it joins their lists.
constexpr int kSubscribedTypes[] = {
    MSG_PLAYER_HIT_TARGET, MSG_NEXT_UPGRADE_COST,   MSG_PICK_UP_COLLECTED,   MSG_WINDOW_RESIZED,
    MSG_PLAYER_DAMAGED,    MSG_PLAYER_FLARE_DAMAGE, MSG_SOLAR_FLARE_WARNING, MSG_INACTIVATE_SOLAR_FLARE,
    MSG_OUT_OF_BOUNDS,     MSG_MISSILE_WARNING,     MSG_UNSHIELD_FROM_FLARE, MSG_SHIELD_FROM_FLARE,
    MSG_OBJECTIVE_DONE,    MSG_CHECKPOINT,
};

// Pick-up kinds of MSG_PICK_UP_COLLECTED.
constexpr int kPickUpHealth = 0;
// The value 1 has no name here: a pick-up of that kind, or of another unlisted one, pulses no bar.
constexpr int kPickUpResources = 2;
constexpr int kPickUpShield = 3;
constexpr float kPickUpPulse = 1.0f;

// Width and Height read clientSize anew at each call, so a value kept in a local is out of date
// after a resize.
float Width()
{
    return static_cast<float>(clientSize.width);
}
float Height()
{
    return static_cast<float>(clientSize.height);
}

// The caller owns the sprite. Without a texture manager its texture stays null, and Queue then
// passes over it, so the HUD runs without its frames rather than failing.
Sprite* MakeFrame(const char* texture)
{
    Sprite* sprite = new Sprite();
    sprite->Initialize();
    TextureManager* textures = Overlay().textures;
    sprite->texture = textures ? textures->Get(texture, true) : nullptr;
    sprite->SetSize(Vector2(kFrameWidth, kFrameHeight));
    return sprite;
}

void Queue(Sprite* sprite)
{
    if (sprite && sprite->texture && Overlay().sprites) Overlay().sprites->Add(sprite);
}

// Moves the reader to the named child and runs the loader there; a missing element leaves
// the reader on its parent, where the loader then looks for its attributes.
template <class Load>
void LoadChild(XMLReader& reader, const char* name, Load&& load)
{
    const bool moved = reader.GoToChild(name);
    load(reader);
    // Going up without having gone down would take the reader above the element it started on, and
    // the next LoadChild would search from the wrong place.
    if (moved) reader.GoToParent();
}

}  // namespace

GUI::GUI() = default;

GUI::~GUI()
{
    // The lists are left first, so that no message can reach Notify while the elements it uses are
    // being deleted.
    UnsubscribeAll();
    delete crossHair;
    delete hitMarker;
    delete damagedOverlay;
    delete leftFrame;
    delete rightFrame;
}

// Follows a chain of files: the root file's "GUI" text names the index, and the index's
// "Missions", "GUI", "Dialogue" and "Upgrades" texts name the files of the panels and of the
// remaining elements. The level and the mission are not set here; they come later through SetLevel
// and ShowMission.
void GUI::Init(Player* newPlayer, Camera* newCamera)
{
    XMLReader root;
    root.Open(kRootPath);
    const std::string indexPath = root.ReadChildText("GUI");
    XMLReader index;
    index.Open(indexPath);
    // Only reported: loading goes on with a reader that has no element, and the same holds for the
    // elements file below.
    if (!index.HasCurrentElement())
        std::fprintf(stderr, "HUD: the HUD index file \"%s\" has no root element\n", indexPath.c_str());

    player = newPlayer;
    camera = newCamera;
    // Taken before the elements are loaded, because the three bars receive the player's values in
    // their Load calls.
    gauges = PlayerGauges::FromPlayer(player);

    LoadMissionsPanel(index);

    const std::string elementsPath = index.ReadChildText("GUI");
    XMLReader elements;
    elements.Open(elementsPath);
    if (!elements.HasCurrentElement())
        std::fprintf(stderr, "HUD: the HUD elements file \"%s\" has no root element\n", elementsPath.c_str());

    LoadChild(elements, "MissionArrow", [this](XMLReader& r) { missionArrow.Load(r); });
    LoadChild(elements, "MissionFrame", [this](XMLReader& r) { missionFrame.Load(r); });
    LoadChild(elements, "EnemyMarker", [this](XMLReader& r) { enemyMarker.Load(r); });
    LoadChild(elements, "EnemyArrow", [this](XMLReader& r) { enemyArrow.Load(r); });
    LoadChild(elements, "EnemyMissileFrame", [this](XMLReader& r) { enemyMissileFrame.Load(r); });

    // Init may run again (a test, a new set-up): what it created before goes first.
    delete crossHair;
    delete hitMarker;
    delete damagedOverlay;
    delete leftFrame;
    delete rightFrame;
    crossHair = new CrossHair();
    crossHair->Load(elements);
    hitMarker = new HitMarker();
    hitMarker->Load(elements);
    damagedOverlay = new DamagedOverlay();
    damagedOverlay->Load(elements);
    LoadChild(elements, "MissileWarning", [this](XMLReader& r) { missileWarning.Load(r); });

    const float w = Width(), h = Height();
    leftFrame = MakeFrame(kLeftFramePath);
    // Flush with the left edge as the right frame is with the right one (at 247 its first
    // 27 pixels, the bracket's side among them, fell outside the window).
    leftFrame->SetPixelPosition(Vector2(kFrameWidth / 2, h - 144.0f));
    rightFrame = MakeFrame(kRightFramePath);
    // The position is the sprite's centre. In a 1280 by 720 window that is (1006, 576), so the
    // frame covers x from 732 to 1280 and y from 432 to 720, flush with the right and bottom
    // edges.
    rightFrame->SetPixelPosition(Vector2(w - 274.0f, h - 144.0f));

    // The loaders share this one reader and its place in the file, so it is put back to the start
    // before the bars and readouts look for their own elements.
    elements.GoToStart();
    resourceBar.Load(elements, gauges);
    healthBar.Load(elements, gauges);
    shieldBar.Load(elements, gauges);
    weaponsPanel.Load(elements);
    distanceReadout.Load(elements);
    solarFlare.Load(elements);
    outOfBounds.Load();

    index.GoToStart();
    LoadDialogueBox(index);
    LoadUpgradesPanel(index);

    checkpoint.Load();
    // Has to follow the loaders, as it copies the offsets they have read.
    KeepLayoutOffsets();
    // Comes last, so that during a first Init no message arrives before the elements that react to
    // it are loaded.
    SubscribeAll();
}

void GUI::LoadMissionsPanel(XMLReader& index)
{
    missionsPanel.Load(index.ReadChildText("Missions"));
}

void GUI::LoadDialogueBox(XMLReader& index)
{
    // The box works on layoutOffsets from slot 0 and the upgrades panel from slot 4, while
    // KeepLayoutOffsets writes from slot 8. Each panel therefore has four slots and must not run
    // past them.
    dialogueBox.Load(index.ReadChildText("Dialogue"), clientSize.width, clientSize.height, &layoutOffsets[0]);
}

void GUI::LoadUpgradesPanel(XMLReader& index)
{
    upgradesPanel.Load(index.ReadChildText("Upgrades"), clientSize.width, clientSize.height,
                       &layoutOffsets[4]);
}

// Writes each offset as an x, y pair at an even slot. The last pair takes 28 and 29, the end of
// the 30 slots, so another pair after it needs a larger kLayoutOffsetCount. Slots 18 to 21 are not
// written here.
void GUI::KeepLayoutOffsets()
{
    const auto keep = [this](int at, const Vector2& v) {
        layoutOffsets[at] = v.x;
        layoutOffsets[at + 1] = v.y;
    };
    keep(8, resourceBar.GetLayoutOffset());
    keep(10, healthBar.GetLayoutOffset());
    keep(12, shieldBar.GetLayoutOffset());
    keep(14, weaponsPanel.GetPrimaryOffset());
    keep(16, weaponsPanel.GetSecondaryOffset());
    const Vector3& primary = weaponsPanel.GetPrimaryScreenPosition();
    const Vector3& secondary = weaponsPanel.GetSecondaryScreenPosition();
    keep(22, Vector2(primary.x, primary.y));
    keep(24, Vector2(secondary.x, secondary.y));
    keep(26, distanceReadout.maximumPosition);
    keep(28, distanceReadout.minimumPosition);
}

void GUI::SubscribeAll()
{
    // A new reaction needs both an entry in kSubscribedTypes and a case in Notify; with the case
    // alone the message is never delivered.
    for (int type : kSubscribedTypes) Subscribe(type);
}

void GUI::Update(float dt)
{
    // 1280 by 720 gives 0.5625. A window without width gives 0 instead of a division by zero.
    heightToWidth = clientSize.width > 0 ? Height() / Width() : 0.0f;
    // Read before the elements are updated, so that the bars and the distance readout all show the
    // same moment of the player.
    gauges = PlayerGauges::FromPlayer(player);

    UpdateMissionsPanel(dt);
    UpdateEnemyMarkers();
    missileWarning.Update(dt);
    UpdateDialogueBox(dt);
    UpdateUpgradesPanel(dt);
    resourceBar.Update(dt, gauges);
    healthBar.Update(dt, gauges);
    shieldBar.Update(dt, gauges);
    distanceReadout.Update(gauges.position);
    // After the health bar's update, because the overlay works from the bar's current and maximum
    // values of this frame.
    if (damagedOverlay) damagedOverlay->Update(dt, healthBar.current, healthBar.maximum);
    solarFlare.Update(dt);
    outOfBounds.Update(dt);
    if (hitMarker) hitMarker->Update(dt);
    checkpoint.Update(dt);
}

void GUI::UpdateMissionsPanel(float dt)
{
    Input* input = Overlay().input;
    // Toggled before the panel's update, so that the key takes effect in the same frame.
    if (input && input->IsKeyPressed(KeyCode::Tab)) missionsPanel.Toggle();
    // The distance readout moves along with the panel. The panel reports the slide's time before
    // its timer, while Slide takes the timer first; both are floats, so the compiler would not
    // notice a mix-up.
    missionsPanel.Update(dt, [this](bool opening, float slideTime, float slideTimer) {
        distanceReadout.Slide(opening, slideTimer, slideTime);
    });
    if (mission) UpdateMissionMarkers();
}

void GUI::UpdateMissionMarkers()
{
    if (!mission || !camera) return;
    markerDriving.UpdateMissionMarkers(
        *mission,
        [this](int spawnId, int index) { return level ? level->FindEntity(spawnId, index) : nullptr; },
        *camera, heightToWidth, missionArrow);
}

void GUI::UpdateEnemyMarkers()
{
    // Without a camera or a level the enemy markers are not driven at all; without a player they
    // are, with a lock count of 0 for every enemy.
    if (!camera || !level) return;
    markerDriving.UpdateEnemyMarkers(
        level->activeEntities, *camera,
        [this](const Entity* entity) { return player ? player->CountLocks(entity) : 0; }, enemyArrow,
        enemyMarker, enemyMissileFrame);
}

void GUI::UpdateDialogueBox(float dt)
{
    dialogueBox.Update(dt);
}

void GUI::UpdateUpgradesPanel(float dt)
{
    upgradesPanel.Update(dt);
}

// Elements are queued in the order of these calls. The missions panel comes in two parts, its
// sprite near the start and its texts after the bars and warnings. The lock frames empty their
// target list as they render, so a second Render without new targets queues none.
void GUI::Render()
{
    markerDriving.RenderMissionMarkers(missionArrow, missionFrame);
    missionsPanel.DrawSprite();
    enemyMarker.Render();
    enemyArrow.Render();
    enemyMissileFrame.Render();
    DrawUpgradesPanel();
    Queue(leftFrame);
    Queue(rightFrame);
    DrawDialogueBox();
    resourceBar.Render();
    healthBar.Render();
    shieldBar.Render();
    weaponsPanel.Render();
    distanceReadout.Render();
    if (damagedOverlay) damagedOverlay->Render();
    solarFlare.Render();
    missileWarning.DrawIfLit();
    outOfBounds.Render();
    DrawMissionsPanel();
    if (crossHair) crossHair->Render();
    if (hitMarker && hitMarker->IsShown()) hitMarker->Render();
    if (checkpoint.IsShown()) checkpoint.Render();
}

void GUI::DrawMissionsPanel()
{
    missionsPanel.DrawTexts(mission);
}

void GUI::DrawDialogueBox()
{
    dialogueBox.Draw();
}

void GUI::DrawUpgradesPanel()
{
    upgradesPanel.Draw();
}

void GUI::Notify(Message message)
{
    switch (message.type) {
        case MSG_PLAYER_HIT_TARGET:
            if (hitMarker) hitMarker->OnHit();
            break;
        case MSG_NEXT_UPGRADE_COST:
            resourceBar.OnNextUpgradeCost(message.value);
            // The upgrades keep the index they reach from level to level, so the kept record
            // follows the cost at once: a level built from an unset record (the next level)
            // would otherwise show the cost of an upgrade already earned.
            saveRecord.resourceUpperThreshold = resourceBar.maximum;
            saveRecord.resourceLowerThreshold = resourceBar.minimum;
            break;
        case MSG_PICK_UP_COLLECTED:
            if (message.value == kPickUpHealth)
                healthBar.RestartPulse(kPickUpPulse);
            else if (message.value == kPickUpResources)
                resourceBar.RestartPulse(kPickUpPulse);
            else if (message.value == kPickUpShield)
                shieldBar.RestartPulse(kPickUpPulse);
            break;
        case MSG_WINDOW_RESIZED:
            // Layout reads clientSize, which must already hold the new size when this message is
            // delivered.
            Layout();
            break;
        case MSG_PLAYER_DAMAGED:
            OnPlayerDamaged();
            break;
        case MSG_PLAYER_FLARE_DAMAGE:
            OnFlareDamage();
            break;
        case MSG_SOLAR_FLARE_WARNING:
            solarFlare.OnWarning(message.value);
            break;
        case MSG_INACTIVATE_SOLAR_FLARE:
            solarFlare.OnInactivate();
            break;
        case MSG_OUT_OF_BOUNDS:
            // This message carries a float, read through GetFloatData, not the integer value the
            // other cases use.
            outOfBounds.OnOutOfBounds(message.GetFloatData());
            break;
        case MSG_MISSILE_WARNING:
            missileWarning.Alert();
            break;
        case MSG_UNSHIELD_FROM_FLARE:
            solarFlare.OnShelter(false);
            break;
        case MSG_SHIELD_FROM_FLARE:
            solarFlare.OnShelter(true);
            break;
        case MSG_OBJECTIVE_DONE:
            missionsPanel.Announce();
            break;
        case MSG_CHECKPOINT:
            checkpoint.OnCheckpoint();
            break;
        default:
            break;
    }
}

// The gauges are read afresh, since a message can come between two Updates and the kept ones may
// date from before the hit. The reaction works on both bars and the overlay and returns the
// shake's strength, which is then started on the player. Without an overlay there is neither
// reaction nor shake.
void GUI::OnPlayerDamaged()
{
    if (!damagedOverlay) return;
    const float shake = DamageReaction::OnPlayerDamaged(PlayerGauges::FromPlayer(player), healthBar,
                                                        shieldBar, *damagedOverlay);
    if (player) player->StartShake(shake, kShakeSwings);
}

void GUI::OnFlareDamage()
{
    if (!damagedOverlay) return;
    // Works like the reaction to a hit, but the flare warning supplies two strengths, one for a
    // player with a shield and one for a player without.
    const float shake =
        DamageReaction::OnFlareDamage(PlayerGauges::FromPlayer(player), healthBar, shieldBar, *damagedOverlay,
                                      solarFlare.shakeWithShield, solarFlare.shakeWithoutShield);
    if (player) player->StartShake(shake, kShakeSwings);
}

void GUI::Layout()
{
    const int width = clientSize.width, height = clientSize.height;
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    solarFlare.Layout();
    // The frames are refreshed for the new window here and placed further down with the same sums
    // as in Init. Both steps are needed, as the right and bottom edges have moved: at 1920 by 1080
    // the centres are (274, 936) and (1646, 936).
    if (leftFrame) leftFrame->OnResize();
    if (rightFrame) rightFrame->OnResize();
    if (crossHair) crossHair->Layout();
    if (hitMarker) hitMarker->Layout();
    enemyArrow.Layout();
    // The brackets and lock corners are sized in pixels too: without a refresh they would
    // keep the old window's proportions.
    enemyMarker.Layout();
    enemyMissileFrame.Layout();
    missionArrow.Layout();
    missionFrame.Layout();
    missionsPanel.OnResize();
    dialogueBox.Layout(width, height, &layoutOffsets[0]);
    upgradesPanel.Layout(width, height, &layoutOffsets[4]);
    resourceBar.Layout();
    healthBar.Layout();
    shieldBar.Layout();
    weaponsPanel.Layout();
    if (leftFrame) leftFrame->SetPixelPosition(Vector2(kFrameWidth / 2, h - 144.0f));
    if (rightFrame) rightFrame->SetPixelPosition(Vector2(w - 274.0f, h - 144.0f));
    distanceReadout.Layout();
    if (damagedOverlay) damagedOverlay->Layout();
    missileWarning.OnResize();
    checkpoint.Layout();
    outOfBounds.Layout();
    // Last again, so that the record holds the offsets as the elements' own layout has left them.
    KeepLayoutOffsets();
}

// Clears what belongs to the level being left. The save record is not touched, so a following
// RestoreFromRecord with an unset record can still fall back on it.
void GUI::Reset()
{
    missionsPanel.Reset();
    dialogueBox.Reset();
    if (damagedOverlay) damagedOverlay->Reset();
    solarFlare.Reset();
    upgradesPanel.Reset();
    missileWarning.Reset();
    checkpoint.Reset();
    // The missions of the level before are about to be deleted: nothing is shown until
    // the new level's first mission.
    mission = nullptr;
    // Update skips the mission markers while there is no mission, so without this the old ones
    // would not be replaced and Render would go on using them.
    markerDriving.Clear();
}

// The counterpart of RestoreFromRecord: a field added to GUISaveData needs a line in both, or it
// is lost at a checkpoint.
void GUI::FillSaveRecord()
{
    GUISaveData& r = saveRecord;
    r.dialogueBoxPosition = dialogueBox.position;
    // IsUnset looks at this field for exactly -1, so a live slide timer must not take that value,
    // or the filled record would count as empty.
    r.dialogueBoxSlideTimer = dialogueBox.slideTimer;
    r.dialogueBoxSliding = dialogueBox.sliding;
    r.dialogueBoxOpening = dialogueBox.opening;
    r.portraitId = dialogueBox.portraitId;
    r.boxText = dialogueBox.text.text;
    r.upgradesPanelPosition = upgradesPanel.position;
    r.upgradesPanelSlideTimer = upgradesPanel.slideTimer;
    r.upgradesPanelOpening = upgradesPanel.opening;
    r.upgradesPanelSliding = upgradesPanel.sliding;
    r.upgradesLineCount = upgradesPanel.lineCount;
    r.upgradesDisplayTimer = upgradesPanel.displayTimer;
    r.flareWarningRunning = solarFlare.warningRunning;
    r.flareStriking = solarFlare.flareStriking;
    r.flareCountdown = solarFlare.countdown;
    r.countdownPulseTimer = solarFlare.textPulseTimer;
    r.resourceUpperThreshold = resourceBar.maximum;
    r.resourceLowerThreshold = resourceBar.minimum;
}

void GUI::RestoreFromRecord(const GUISaveData& record)
{
    // A copy: the source may be the HUD's own record, which FillSaveRecord rewrites.
    const GUISaveData source = record.IsUnset() ? saveRecord : record;
    dialogueBox.RestorePosition(source.dialogueBoxPosition);
    dialogueBox.slideTimer = source.dialogueBoxSlideTimer;
    dialogueBox.sliding = source.dialogueBoxSliding;
    dialogueBox.opening = source.dialogueBoxOpening;
    dialogueBox.portraitId = source.portraitId;
    dialogueBox.text.SetText(source.boxText);
    upgradesPanel.RestorePosition(source.upgradesPanelPosition);
    upgradesPanel.slideTimer = source.upgradesPanelSlideTimer;
    upgradesPanel.opening = source.upgradesPanelOpening;
    upgradesPanel.sliding = source.upgradesPanelSliding;
    // Kept between 0 and the panel's capacity, whatever the record says: -3 becomes 0, and a count
    // above kLineCapacity becomes kLineCapacity.
    upgradesPanel.lineCount = source.upgradesLineCount < 0 ? 0
                              : source.upgradesLineCount > UpgradesPanel::kLineCapacity
                                  ? UpgradesPanel::kLineCapacity
                                  : source.upgradesLineCount;
    upgradesPanel.displayTimer = source.upgradesDisplayTimer;
    solarFlare.warningRunning = source.flareWarningRunning;
    solarFlare.flareStriking = source.flareStriking;
    solarFlare.countdown = source.flareCountdown;
    solarFlare.textPulseTimer = source.countdownPulseTimer;
    // The upper threshold goes first and becomes the bar's maximum; both are integers, so swapped
    // arguments would still compile.
    resourceBar.SetThresholds(source.resourceUpperThreshold, source.resourceLowerThreshold);
    // Reads the state back from the elements, so that the HUD's record holds what was really
    // applied, such as the limited line count.
    FillSaveRecord();
}

void GUI::ShowMission(Mission* shown)
{
    mission = shown;
    // Null ends the display: the markers are cleared and nothing is announced. For a real mission
    // the markers follow in the next Update.
    if (!mission) {
        markerDriving.Clear();
        return;
    }
    missionsPanel.Announce();
}

void GUI::ResetDistance(const Vector3& reference)
{
    distanceReadout.ResetDistance(reference);
}

void GUI::SetWeaponIcons(const Sprite* primary, const Sprite* secondary)
{
    // The HUD does not take over these sprites; its destructor deletes only the ones it created
    // itself.
    weaponsPanel.SetIcons(primary, secondary);
}

bool GUI::SetDialogueLine(const DialogueLine* line)
{
    return dialogueBox.SetLine(line);
}

void GUI::AddUpgradeText(const std::string& text)
{
    upgradesPanel.AddText(text);
}

void GUI::SetShieldText(float value)
{
    shieldBar.SetShieldText(value);
}
