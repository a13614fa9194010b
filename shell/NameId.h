// Name ids: a name in a data file becomes an int through the game's own string hash, the
// same in every run, and from then on the game stores, compares and sends the int.
// NameToId records every name it hashes in the NameRegistry so that ids can be turned
// back into names.
#pragma once

#include <string>

// The id of a name: -1 for the empty name, otherwise 0 to 2147483647. Names shorter than
// 7 bytes and names of 7 bytes or more use two different hashes; both are fixed, since
// saved games store ids as numbers.
int NameToId(const std::string& name);

class NameId {
public:
    NameId() = default;
    explicit NameId(const std::string& name) : id_(NameToId(name)) {}
    explicit NameId(int id) : id_(id) {}

    NameId& operator=(const std::string& name)
    {
        id_ = NameToId(name);
        return *this;
    }

    int GetId() const { return id_; }
    void SetId(int id) { id_ = id; }

    bool operator==(const NameId& other) const = default;

private:
    int id_ = -1;
};
