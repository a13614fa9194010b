// The asset generator's registry and its one file writer, apart from main() so that tests
// of the generator's encoders can link them.
#include "Generator.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace assetgen {

std::vector<Entry>& Registry()
{
    static std::vector<Entry> entries;
    return entries;
}

void WriteFile(const std::filesystem::path& assetsDir, const std::string& relative,
               const std::vector<unsigned char>& bytes)
{
    const std::filesystem::path path = assetsDir / relative;
    std::filesystem::create_directories(path.parent_path());
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
            if (old == bytes) return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
}

}  // namespace assetgen
