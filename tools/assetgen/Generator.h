// The asset generator's registry: each asset family registers one function that writes
// its files under the output Assets folder. Output must be the same bytes on every run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using GenerateFn = std::function<void(const std::filesystem::path& assetsDir)>;

struct Entry {
    std::string name;
    GenerateFn fn;
};

std::vector<Entry>& Registry();

struct Registrar {
    Registrar(const char* name, GenerateFn fn) { Registry().push_back({name, std::move(fn)}); }
};

// Writes bytes to assetsDir/relative, creating folders; leaves an identical file untouched.
void WriteFile(const std::filesystem::path& assetsDir, const std::string& relative,
               const std::vector<unsigned char>& bytes);

}  // namespace assetgen

#define ASSETGEN_REGISTER(name, fn) static ::assetgen::Registrar assetgenRegistrar_##name(#name, fn)
