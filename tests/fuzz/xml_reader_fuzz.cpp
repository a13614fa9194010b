// Feeds arbitrary bytes to XMLReader and walks whatever document comes out with every
// navigation step and typed read, then writes to it, so that no input can crash a loader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/XMLReader.h"

namespace {

// The names the game's files use most, plus the element's own name, so that reads hit
// attributes and children that exist as well as ones that do not.
const char* const kNames[] = {"name", "id",    "orientation", "position", "active", "health", "radius",
                              "path", "value", "Event",       "Setting",  "a",      ""};

volatile float gSink;

void ReadEverything(XMLReader& reader)
{
    const std::string own = reader.GetElementName();
    float total = 0.0f;
    auto readAll = [&](const std::string& name) {
        int i = 0;
        float f = 0.0f;
        bool b = false;
        std::string s;
        reader.ReadAttribute(name, i);
        reader.ReadAttribute(name, f);
        reader.ReadAttribute(name, b);
        reader.ReadAttribute(name, s);
        const Vector2 v2 = reader.GetVector2(name);
        const Vector3 v3 = reader.GetVector3(name);
        const Vector4 v4 = reader.GetVector4(name);
        const Matrix44 m = reader.GetMatrix(name);
        total += static_cast<float>(i) + f + (b ? 1.0f : 0.0f) + static_cast<float>(s.size()) + v2.x + v3.z +
                 v4.w + m.m[15] + reader.GetFloat(name) + static_cast<float>(reader.GetString(name).size()) +
                 (reader.HasAttribute(name) ? 1.0f : 0.0f);
        total += static_cast<float>(reader.ReadChildText(name).size()) +
                 static_cast<float>(reader.ReadChildInt(name)) + (reader.ReadChildBool(name) ? 1.0f : 0.0f) +
                 static_cast<float>(reader.ReadChildAttribute(name, own).size()) +
                 reader.ReadChildAttributeFloat(name, "value");
    };
    for (const char* name : kNames) readAll(name);
    readAll(own);
    total += (reader.HasChildElement() ? 1.0f : 0.0f) + (reader.HasNextSiblingElement() ? 1.0f : 0.0f);
    gSink = total;
}

void Walk(XMLReader& reader, int depth)
{
    do {
        ReadEverything(reader);
        if (depth < 200 && reader.GoToFirstChild()) {
            Walk(reader, depth + 1);
            reader.GoToParent();
        }
    } while (reader.GoToNextSibling());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XMLReader reader;
    reader.OpenFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    Walk(reader, 0);

    // Named steps and writes on what was read.
    reader.GoToStart();
    reader.GoToChild("a");
    reader.GoToNextSameName();
    reader.GoToNextSibling("name");
    reader.GoToStart();
    const std::string own = reader.GetElementName();
    if (reader.AddChild(own.empty() ? "x" : own)) {
        reader.SetAttributeFloat("f", reader.GetFloat("value"));
        reader.SetAttributeInt("i", static_cast<int>(size));
        reader.SetAttributeBool("b", size % 2 == 0);
        reader.SetAttribute("s", own);
        reader.SetText(own);
        reader.GoToParent();
    }
    reader.DeleteChildren();
    Walk(reader, 0);
    return 0;
}
