// The prop types of the game, read once from the prop directory and its type files, kept
// by the name id of the type name, and the props made from them.
#pragma once

#include <map>
#include <string>

#include "objects/EntityServices.h"
#include "objects/PropData.h"

class Prop;
class XMLReader;

class PropCatalogue {
public:
    explicit PropCatalogue(const EntityServices& services = EntityServices());

    // Models, sounds and emitters come from these services from now on.
    void SetServices(const EntityServices& newServices) { services = newServices; }

    // Reads every prop file that the directory's "Props" elements name, in document order,
    // and sends MSG_LOADING_PROGRESS after each.
    void LoadDirectory(const std::string& path);
    // Reads the file's "Prop" elements; a type of a name read before replaces it. A type
    // that lacks a required attribute or gives one that is not a number is reported on
    // stderr and left out.
    void LoadFile(const std::string& path);

    // The type of the name id, or null.
    const PropData* Find(int nameId) const;
    // A new prop of the type, owned by the caller: model, light, health, collision sphere
    // (type 7), mass, drop, started emitters and sounds.
    Prop* CreateProp(const PropData& type) const;

    std::map<int, PropData> types;

private:
    // False (reported) when a required attribute is missing or malformed.
    bool ReadType(XMLReader& reader, const std::string& file, PropData& type) const;

    EntityServices services;
};
