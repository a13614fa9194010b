// The weapon types of the game: the weapons directory names one weapon file per type, all
// read once at start-up into a process-wide map from the type's name id to its record.
// Ships create their weapons from it by name id.
#pragma once

#include <map>
#include <string>

class Weapon;
class WeaponData;

constexpr const char* kWeaponsDirectory = "Assets\\Entities\\Weapons\\WeaponsDirectory.xml";

// Reads the directory and every weapon file it names into the weapon map; a later type of
// the same name replaces the earlier one (weapons already made from it keep their record).
// A file that cannot be read or lacks a required value is reported on stderr and left
// out. False, reported, when the directory cannot be read or names no weapon file.
bool LoadWeaponsDirectory();
bool LoadWeaponsDirectory(const std::string& path);

// Reads one weapon file; null, reported, when it cannot be read or is malformed. The
// caller owns the record.
WeaponData* ReadWeaponFile(const std::string& path);

// Exactly "single" is 0; everything else, "dual" included, is 1.
int ParseFiringType(const std::string& text);

// A new weapon of the class its type asks for (orbital over burst over plain), bound to
// the type with its fire sound and icon; the caller owns it. Null for an unknown id.
Weapon* CreateWeapon(int weaponId);

// The record of a type, or null.
WeaponData* FindWeaponData(int weaponId);
const std::map<int, WeaponData*>& GetWeaponMap();
