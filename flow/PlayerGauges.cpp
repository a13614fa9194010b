// The player values of one HUD frame.
#include "flow/PlayerGauges.h"

#include "objects/Player.h"
#include "objects/ShipStat.h"

// Copies the player's values into a plain struct, starting from its defaults so that a null player
// returns them unchanged.
PlayerGauges PlayerGauges::FromPlayer(const Player* player)
{
    PlayerGauges g;
    if (!player) return g;
    g.resources = player->GetResources();
    g.health = player->GetHealth();
    g.maxHealth = player->GetMaxHealth();
    // Without a shield hasShield stays false, which also keeps ShieldUp false.
    if (const ShipStat* shield = player->GetShield()) {
        g.hasShield = true;
        g.shield = shield->current;
        g.maxShield = shield->max;
    }
    const Vector4 p = player->GetPosition();
    g.position = Vector3(p.x, p.y, p.z);
    return g;
}
