// The four entity placement files of a level (props, enemies, pick-ups, trigger spots):
// each element becomes one spawn record of the level record, with the event chain it
// carries read into the event engine. The saved level set writes the same records back
// in the form the reader reads.
#pragma once

#include <string>

#include "shell/GrowingArray.h"

class EventEngine;
class Matrix44;
class XMLReader;
struct LevelData;

class EntityPlacementFile {
public:
    // The element name of a kind's records ("Prop", "Enemy", "PickUp", "TriggerSpot"),
    // and the root the writer gives its file; empty texts for any other kind.
    static const char* ElementName(int kind);
    static const char* RootName(int kind);

    // The reader stands on the first element of the kind's name; that element and every
    // following sibling of the same name becomes a record appended to data.entities. The
    // chains go into `events`; without an engine no chain is read and the event ids stay
    // -1. An element without its required name (or radius) is reported and skipped.
    static void Parse(XMLReader& reader, LevelData& data, int kind, EventEngine* events);

    // Creates `path` afresh with the kind's root and one element per index of `indices`
    // into data.entities. False (reported on stderr) when the file could not be written.
    static bool Write(const std::string& path, const GrowingArray<int>& indices, const LevelData& data,
                      int kind, EventEngine* events);

    // The sixteen numbers of a transform, row by row, each with four decimals, joined by
    // ", ": the form every saved orientation takes.
    static std::string FormatTransform(const Matrix44& matrix);
    // The registered name of an id; empty for -1 or an id no name was ever read for.
    static std::string NameOf(int id);
};
