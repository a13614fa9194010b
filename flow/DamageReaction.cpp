// The HUD's reaction to the player being hurt.
#include "flow/DamageReaction.h"

#include "flow/DamagedOverlay.h"
#include "flow/HealthBar.h"
#include "flow/PlayerGauges.h"
#include "flow/ShieldBar.h"

// Sorts the hit into three cases by comparing the player's gauges, already changed by the hit,
// with the values the bars still hold. It must therefore run before the bars take over the new
// values.
float DamageReaction::OnPlayerDamaged(const PlayerGauges& player, HealthBar& health, ShieldBar& shield,
                                      DamagedOverlay& damaged)
{
    if (player.ShieldUp()) {
        shield.FlashScreenHit();
        shield.StartDamagePulse(kHitPulse);
        return kShakeShielded;
    }
    if (shield.current > 0) {
        // The shield held last frame and went down with this hit; the hull shows it only
        // when the hit reached it.
        shield.FlashScreenHit();
        // With 80 on the health bar and 65 left on the player, damage got past the shield and the
        // hull reacts too. Equal values mean the shield took it all.
        if (static_cast<float>(health.current) > player.health) {
            health.StartDamagePulse(kHitPulse);
            damaged.Flash();
        }
        shield.StartDamagePulse(kHitPulse);
        return kShakeHull;
    }
    health.StartDamagePulse(kHitPulse);
    damaged.Flash();
    return kShakeHull;
}

// Same three cases as OnPlayerDamaged, but the screen-hit flash also comes on a bare hull, the
// pulses are shorter and the caller supplies both amplitudes.
float DamageReaction::OnFlareDamage(const PlayerGauges& player, HealthBar& health, ShieldBar& shield,
                                    DamagedOverlay& damaged, float shakeWithShield, float shakeWithoutShield)
{
    shield.FlashScreenHit();
    if (player.ShieldUp()) {
        shield.StartDamagePulse(kFlarePulse);
        return shakeWithShield;
    }
    if (shield.current > 0) {
        if (static_cast<float>(health.current) > player.health) {
            health.StartDamagePulse(kFlarePulse);
            damaged.Flash();
        }
        shield.StartDamagePulse(kFlarePulse);
        return shakeWithoutShield;
    }
    health.StartDamagePulse(kFlarePulse);
    damaged.Flash();
    return shakeWithoutShield;
}
