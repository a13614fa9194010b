// What the HUD does when the player is hurt (MSG_PLAYER_DAMAGED, MSG_PLAYER_FLARE_DAMAGE):
// which bars flash, whether the screen-hit and damaged overlays show, and how hard the
// camera shakes. The bars hold the shield and health shown in the last frame, which tells
// a hit that has just brought the shield down from one on the bare hull.
#pragma once

class HealthBar;
class ShieldBar;
class DamagedOverlay;
struct PlayerGauges;

class DamageReaction {
public:
    static constexpr float kHitPulse = 0.5f;
    static constexpr float kFlarePulse = 0.3f;
    static constexpr float kShakeShielded = 0.8318530f;
    static constexpr float kShakeHull = 1.6831853f;
    static constexpr int kShakeSwings = 8;

    // A hit. Returns the amplitude of the camera shake to start (kShakeSwings swings).
    static float OnPlayerDamaged(const PlayerGauges& player, HealthBar& health, ShieldBar& shield,
                                 DamagedOverlay& damaged);
    // Flare damage, shaken with the solar-flare settings. Returns the amplitude.
    static float OnFlareDamage(const PlayerGauges& player, HealthBar& health, ShieldBar& shield,
                               DamagedOverlay& damaged, float shakeWithShield, float shakeWithoutShield);
};
