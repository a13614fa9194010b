// Asset generator entry point: runs every registered family into the given Assets folder.
#include <algorithm>
#include <cstdio>

#include "Generator.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <Assets folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    auto& entries = assetgen::Registry();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& e : entries) e.fn(out);
    return 0;
}
