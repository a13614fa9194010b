// A game folder for model tests: a fresh temporary directory made the working directory
// (the game's paths are relative to it), with the model effects of the vertex types
// written from a fixture effect and small DDS textures on request.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "render/VertexType.h"
#include "support/DdsFixture.h"

// A COLLADA document with one quad geometry "quad" (POSITION, NORMAL, TEXCOORD; two
// triangles in the z = 0 plane from (-1, -1) to (1, 1), material symbol "mat") and the
// given visual scene nodes; the material "m" has the diffuse image "hull.dds".
inline std::string QuadDae(const std::string& nodes)
{
    return R"(<?xml version="1.0"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
<library_images><image id="hull"><init_from>hull.dds</init_from></image></library_images>
<library_effects><effect id="fx"><profile_COMMON>
  <newparam sid="s"><surface type="2D"><init_from>hull</init_from></surface></newparam>
  <newparam sid="smp"><sampler2D><source>s</source></sampler2D></newparam>
  <technique sid="t"><phong><diffuse><texture texture="smp" texcoord="UV"/></diffuse></phong></technique>
</profile_COMMON></effect></library_effects>
<library_materials><material id="m"><instance_effect url="#fx"/></material></library_materials>
<library_geometries><geometry id="quad"><mesh>
  <source id="p"><float_array id="pa" count="12">-1 -1 0 1 -1 0 1 1 0 -1 1 0</float_array>
    <technique_common><accessor source="#pa" count="4" stride="3"/></technique_common></source>
  <source id="n"><float_array id="na" count="3">0 0 -1</float_array>
    <technique_common><accessor source="#na" count="1" stride="3"/></technique_common></source>
  <source id="t"><float_array id="ta" count="8">0 0 1 0 1 1 0 1</float_array>
    <technique_common><accessor source="#ta" count="4" stride="2"/></technique_common></source>
  <vertices id="v"><input semantic="POSITION" source="#p"/></vertices>
  <triangles material="mat" count="2">
    <input semantic="VERTEX" source="#v" offset="0"/><input semantic="NORMAL" source="#n" offset="1"/>
    <input semantic="TEXCOORD" source="#t" offset="2"/>
    <p>0 0 0 2 0 2 1 0 1  0 0 0 3 0 3 2 0 2</p>
  </triangles>
</mesh></geometry></library_geometries>
<library_visual_scenes><visual_scene id="scene">)" +
           nodes + R"(</visual_scene></library_visual_scenes>
<scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
)";
}

// A scene node instancing the quad with its material bound.
inline std::string QuadNode(const std::string& id, const std::string& transforms = "",
                            const std::string& children = "")
{
    return "<node id=\"" + id + "\">" + transforms +
           "<instance_geometry url=\"#quad\"><bind_material><technique_common>"
           "<instance_material symbol=\"mat\" "
           "target=\"#m\"/></technique_common></bind_material></instance_geometry>" +
           children + "</node>";
}

class ModelTestFolder {
public:
    // effectFixture: a file of tests/render/fixtures/models, written at the paths of every
    // vertex type in types.
    explicit ModelTestFolder(const std::string& effectFixture, std::initializer_list<int> types = {2})
    {
        previous = std::filesystem::current_path();
        static int serial = 0;
        root = std::filesystem::temp_directory_path() /
               ("model_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(root / "Assets/Graphics/Shaders");
        std::ifstream in(std::string(STARWAKE_TEST_DIR) + "/fixtures/models/" + effectFixture);
        std::stringstream text;
        text << in.rdbuf();
        for (int type : types) Write(VertexTypeShaderPaths[type], text.str());
        std::filesystem::current_path(root);
    }
    ~ModelTestFolder()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
    }

    // Writes a file by game path (backslashes allowed), creating its folders.
    void Write(std::string gamePath, const std::string& text)
    {
        for (char& c : gamePath)
            if (c == '\\') c = '/';
        const std::filesystem::path p = root / gamePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A small DXT1 texture at the game path.
    void WriteTexture(const std::string& gamePath)
    {
        ddsfixture::Header s;
        s.payload = 16;
        const std::vector<uint8_t> bytes = ddsfixture::Make(s);
        Write(gamePath, std::string(bytes.begin(), bytes.end()));
    }

    std::filesystem::path root;

private:
    std::filesystem::path previous;
};
