// The name registry: every id NameToId has made, mapped back to the name it was made
// from, so that save writers, technique and font lookups and model reloads can get the
// text again. One registry for the whole run; it only grows.
#pragma once

#include <map>
#include <string>

class NameRegistry {
public:
    // The process-wide registry, created on first use.
    static NameRegistry& Get();

    // The name last recorded under the id. An id never recorded gives an empty name, which
    // the lookup then records under that id.
    std::string& operator[](int id) { return names_[id]; }

    // Whether a name (possibly empty, after a lookup) is recorded under the id.
    bool Contains(int id) const { return names_.count(id) != 0; }
    // The name recorded under the id, or the empty text; records nothing.
    std::string NameOf(int id) const
    {
        const auto it = names_.find(id);
        return it == names_.end() ? std::string() : it->second;
    }

private:
    NameRegistry() = default;

    std::map<int, std::string> names_;
};
