// Plays the level's music: the normal track while nothing fights the player, the battle
// track from the first enemy that engages, and the normal track again 10 s after the last
// engaged enemy has been destroyed. Lives for the whole run in the play screen and is
// given each level's two tracks when the level is built.
#pragma once

#include "shell/Subscriber.h"

class MusicInstance;
class SoundEngine;
struct LevelData;

class LevelMusicPlayer : public Subscriber {
public:
    // The tracks belong to the sound library; the level record names them.
    MusicInstance* normalTrack = nullptr;
    MusicInstance* battleTrack = nullptr;
    MusicInstance* currentTrack = nullptr;
    int engagedCount = 0;
    float lingerTimer = 0.0f;  // counts down only while above 0
    float lingerTime = 10.0f;
    // The sound engine that cross-fades the tracks (not owned): the engine's when it
    // exists; tests set their own.
    SoundEngine* sound = nullptr;

    LevelMusicPlayer();
    LevelMusicPlayer(const LevelMusicPlayer&) = delete;
    LevelMusicPlayer& operator=(const LevelMusicPlayer&) = delete;

    // Subscribes to MSG_ENEMY_ENGAGED, MSG_ENEMY_DISENGAGED and MSG_ENGAGED_ENEMY_DIED.
    void Init();
    void Notify(Message message) override;
    // A level has been built from the record (also a retry): its normal track plays, no
    // enemy is engaged.
    void StartLevel(const LevelData& record);
    // Once per frame after the HUD: the linger countdown, and keeping the current track on.
    void Update(float dt);

private:
    void Play(MusicInstance* track);
};
