// Reading the weapons directory and the weapon files, and making weapons from the types.
#include "objects/WeaponsDirectory.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "objects/BurstWeapon.h"
#include "objects/OrbitalWeapon.h"
#include "objects/ProjectilePool.h"
#include "objects/Weapon.h"
#include "objects/WeaponData.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

// Loads the weapon types into one process-wide table and builds weapons from it.
// LoadWeaponsDirectory walks the Weapon elements, ReadWeaponFile turns each named file into a
// record or rejects it, and accepted records are owned by one container and indexed by name id in
// another. CreateWeapon looks a record up there and picks the class from its flags, so loading has
// to come before the first creation. Nothing here locks the table.
struct WeaponTypes {
    std::map<int, WeaponData*> byId;
    // Every record ever read, replaced ones included: weapons made from a replaced type
    // still point at it.
    std::vector<std::unique_ptr<WeaponData>> records;
};

WeaponTypes& Types()
{
    // Built on the first call and kept until the program exits, so the record pointers handed out
    // stay good for the whole run.
    static WeaponTypes types;
    return types;
}

// Reads the attributes of one weapon file's element, reporting every fault it finds under
// the file's name. False when a required value is missing or unreadable.
class WeaponFileReader {
public:
    // Keeps references only: the reader and the path must outlive this object, and attributes come
    // from whatever element the reader stands on at the time of each call.
    WeaponFileReader(const XMLReader& reader, const std::string& file) : reader_(reader), file_(file) {}

    // On a fault the target is not touched, so a fresh record keeps its id of -1.
    void RequiredName(const char* attribute, int& target)
    {
        const std::string text = reader_.GetString(attribute);
        if (text.empty()) {
            Fault(attribute, "is missing or empty");
            return;
        }
        target = NameToId(text);
    }
    template <typename T>
    void Required(const char* attribute, T& target)
    {
        if (!reader_.HasAttribute(attribute))
            Fault(attribute, "is missing");
        else if (!reader_.ReadAttribute(attribute, target))
            Fault(attribute, "does not hold a value of its type");
    }
    // An optional value keeps its default when absent; one that cannot be read is
    // reported and keeps it too.
    template <typename T>
    void Optional(const char* attribute, T& target)
    {
        if (reader_.HasAttribute(attribute) && !reader_.ReadAttribute(attribute, target))
            Report(attribute, "does not hold a value of its type; the default is used");
    }
    bool Valid() const { return valid_; }
    // One fault rejects the whole file, since nothing sets valid_ back to true; Report alone
    // leaves the file accepted.
    void Fault(const char* attribute, const char* what)
    {
        Report(attribute, what);
        valid_ = false;
    }
    void Report(const char* attribute, const char* what) const
    {
        std::fprintf(stderr, "Weapon file %s: the attribute \"%s\" %s\n", file_.c_str(), attribute, what);
    }

private:
    const XMLReader& reader_;
    const std::string& file_;
    bool valid_ = true;
};

}  // namespace

int ParseFiringType(const std::string& text)
{
    return text == "single" ? WeaponData::kFiringSingle : WeaponData::kFiringDual;
}

WeaponData* ReadWeaponFile(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        std::fprintf(stderr, "Weapon file %s cannot be read; the weapon is left out\n", path.c_str());
        return nullptr;
    }
    // A file without a Data element describes the weapon on its root.
    reader.GoToChild("Data");

    auto record = std::make_unique<WeaponData>();
    WeaponFileReader read(reader, path);
    read.RequiredName("name", record->nameId);
    read.RequiredName("projectile_type", record->projectileTypeId);
    read.Required("fire_rate", record->fireRate);
    read.Required("projectiles_fired", record->projectilesFired);
    if (record->projectilesFired < 0) read.Fault("projectiles_fired", "is below 0");
    // One firing could not have more shots in flight than the projectile pool holds.
    if (record->projectilesFired > ProjectilePool::kSlots) read.Fault("projectiles_fired", "is above 2048");
    read.Required("spread", record->spread);
    record->hasSpread = record->spread > 0.0f;
    // Only a report, not a fault: a spread of 1.5 still sets hasSpread and the weapon is kept. A
    // spread of 0 or less passes silently with hasSpread false.
    if (record->hasSpread && record->spread < 2.0f)
        read.Report("spread", "is below 2: too narrow to turn a shot by a whole degree; shots fly straight");
    if (reader.HasAttribute("sound")) record->soundId = NameToId(reader.GetString("sound"));
    // Absence must be caught here, because ParseFiringType accepts any text and would turn
    // whatever it is given, even "Single" with a capital, into dual.
    if (!reader.HasAttribute("firing_type"))
        read.Fault("firing_type", "is missing");
    else
        record->firingType = ParseFiringType(reader.GetString("firing_type"));
    read.Optional("homing", record->homing);
    read.Optional("lockTimer", record->lockTimer);
    read.Optional("burst", record->burst);
    read.Optional("burstTimer", record->burstTimer);
    read.Optional("burstCount", record->burstCount);
    if (reader.HasAttribute("iconSprite")) record->iconSprite = reader.GetString("iconSprite");
    read.Optional("weaponType", record->weaponType);
    read.Optional("orbital", record->orbital);

    // Tested only after every attribute has been looked at, so one run reports all the faults of a
    // file. The rejected record is freed by its unique_ptr.
    if (!read.Valid()) {
        std::fprintf(stderr, "Weapon file %s is left out\n", path.c_str());
        return nullptr;
    }
    return record.release();
}

bool LoadWeaponsDirectory()
{
    return LoadWeaponsDirectory(kWeaponsDirectory);
}

bool LoadWeaponsDirectory(const std::string& path)
{
    XMLReader directory;
    directory.Open(path);
    if (!directory.HasCurrentElement()) {
        std::fprintf(stderr, "Weapons directory %s cannot be read: no weapons\n", path.c_str());
        return false;
    }
    if (!directory.GoToChild("Weapon")) {
        std::fprintf(stderr, "Weapons directory %s names no weapon file\n", path.c_str());
        return false;
    }
    WeaponTypes& types = Types();
    do {
        const std::string file = directory.GetString("path");
        if (file.empty()) {
            std::fprintf(stderr, "Weapons directory %s: a Weapon element has no \"path\"\n", path.c_str());
            // In a do-while, continue jumps to the loop condition, so the walk still moves on to
            // the next Weapon element.
            continue;
        }
        WeaponData* record = ReadWeaponFile(file);
        if (!record) continue;
        types.records.emplace_back(record);
        // With two files of name id 7, the second takes over byId[7] while both records stay in
        // the owning list. Earlier loads are not cleared either, so a second load adds to the
        // table or replaces entries in it.
        types.byId[record->nameId] = record;
    } while (directory.GoToNextSibling("Weapon"));
    // True even when every weapon file was left out; callers learn of those only through stderr.
    return true;
}

Weapon* CreateWeapon(int weaponId)
{
    WeaponData* record = FindWeaponData(weaponId);
    if (!record) return nullptr;
    Weapon* weapon = nullptr;
    // Orbital is tested first, so a type with both flags set becomes an OrbitalWeapon and its
    // burst flag does not affect the class.
    if (record->orbital)
        weapon = new OrbitalWeapon();
    else if (record->burst)
        weapon = new BurstWeapon();
    else
        weapon = new Weapon();
    weapon->SetData(record);
    weapon->LoadIcon(record->iconSprite);
    return weapon;
}

WeaponData* FindWeaponData(int weaponId)
{
    const auto found = Types().byId.find(weaponId);
    return found == Types().byId.end() ? nullptr : found->second;
}

const std::map<int, WeaponData*>& GetWeaponMap()
{
    // This is the live map, not a copy: a later load shows through the reference.
    return Types().byId;
}
