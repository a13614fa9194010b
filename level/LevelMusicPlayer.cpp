// Switching between a level's normal and battle tracks.
#include "level/LevelMusicPlayer.h"

#include "level/LevelData.h"
#include "shell/Engine.h"
#include "shell/SoundEngine.h"

// Counts engaged enemies from bus messages and chooses the track from that count. Notify switches
// to the battle track at once, but for the way back it only starts a countdown, which Update runs
// down before it switches. Without a sound engine the count, countdown and current track still
// change, and Play does nothing.
LevelMusicPlayer::LevelMusicPlayer()
{
    if (Engine* engine = Engine::GetInstance()) sound = &engine->soundEngine;
}

void LevelMusicPlayer::Init()
{
    Subscribe(MSG_ENEMY_ENGAGED);
    Subscribe(MSG_ENEMY_DISENGAGED);
    Subscribe(MSG_ENGAGED_ENEMY_DIED);
}

void LevelMusicPlayer::Play(MusicInstance* track)
{
    if (track && sound) sound->PlayMusic(track);
}

void LevelMusicPlayer::Notify(Message message)
{
    switch (message.type) {
        case MSG_ENEMY_ENGAGED:
            ++engagedCount;
            // While the battle track is current, further engagements only count.
            if (currentTrack == normalTrack && battleTrack) {
                lingerTimer = 0.0f;
                currentTrack = battleTrack;
                Play(battleTrack);
            }
            break;
        case MSG_ENEMY_DISENGAGED:
            // Flying out of range starts no return to the normal track.
            --engagedCount;
            break;
        case MSG_ENGAGED_ENEMY_DIED:
            --engagedCount;
            if (engagedCount == 0 && currentTrack == battleTrack) lingerTimer = lingerTime;
            break;
        default:
            break;
    }
}

void LevelMusicPlayer::StartLevel(const LevelData& record)
{
    normalTrack = record.normalMusic;
    battleTrack = record.battleMusic;
    engagedCount = 0;
    currentTrack = normalTrack;
    Play(currentTrack);
    lingerTimer = 0.0f;
}

void LevelMusicPlayer::Update(float dt)
{
    if (!currentTrack) return;
    if (lingerTimer > 0.0f) {
        lingerTimer -= dt;
        // An enemy that engages 4 s into the 10 s linger only raises the count, since the battle
        // track is still current. At expiry the count is 1, so the battle track stays, and that
        // enemy's death starts a new 10 s.
        if (lingerTimer <= 0.0f && engagedCount == 0) {
            currentTrack = normalTrack;
            Play(currentTrack);
        }
    }
    Play(currentTrack);
}
