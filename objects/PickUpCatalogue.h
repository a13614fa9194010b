// The pick-up types of the game, read once from the pick-up directory and its files, kept
// by the name id of the type name, and the pick-ups made from them.
#pragma once

#include <map>
#include <string>

#include "objects/EntityServices.h"
#include "objects/PickUpData.h"

class PickUp;
class XMLReader;

class PickUpCatalogue {
public:
    explicit PickUpCatalogue(const EntityServices& services = EntityServices());

    void SetServices(const EntityServices& newServices) { services = newServices; }

    // Reads every pick-up file that the directory's "PickUps" elements name, in order.
    void LoadDirectory(const std::string& path);
    // Reads the file's "PickUp" elements; a type of a name read before replaces it. A type
    // that lacks a required attribute, gives one that is not a number, or names another
    // "type" than the six accepted words is reported on stderr and left out.
    void LoadFile(const std::string& path);

    // The type of the name id, or null.
    const PickUpData* Find(int nameId) const;
    // A new pick-up of the type, owned by the caller: model, type, value, pull speed,
    // sound, the pull sphere and the pick-up sphere (both type 2, meeting only the
    // player) and started emitters.
    PickUp* CreatePickUp(const PickUpData& type) const;

    // The type code of a "type" word: "Health" 0, "Ammo" 1, "Resources"/"resources" 2,
    // "Shield"/"shield" 3; -1 for anything else.
    static int TypeFromName(const std::string& word);

    std::map<int, PickUpData> types;

private:
    bool ReadType(XMLReader& reader, const std::string& file, PickUpData& type) const;

    EntityServices services;
};
