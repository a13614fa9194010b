// Vertex inputs of GLSL programs and the layout check shared by both GPU backends.
#include "platform/gpu/VertexInput.h"

#include <cctype>
#include <regex>

namespace gpu {

void SplitSemantic(const std::string& name, std::string& semantic, int& index)
{
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    if (end == 0 || end == name.size() || name.size() - end > 3) {
        semantic = name;
        index = 0;
        return;
    }
    semantic = name.substr(0, end);
    index = std::stoi(name.substr(end));
}

void AddInput(InputSignature& signature, const std::string& name, const std::string& glslType, int location)
{
    InputElement e;
    SplitSemantic(name, e.semantic, e.semanticIndex);
    e.location = location;
    std::string t = glslType;
    e.kind = FormatInfo::Kind::Float;
    if (!t.empty() && t[0] == 'u' && t != "uint") e.kind = FormatInfo::Kind::UInt, t = t.substr(1);
    else if (t == "uint") e.kind = FormatInfo::Kind::UInt, t = "float";
    else if (!t.empty() && t[0] == 'i' && t != "int") e.kind = FormatInfo::Kind::SInt, t = t.substr(1);
    else if (t == "int") e.kind = FormatInfo::Kind::SInt, t = "float";
    int columns = 1;
    e.components = 1;
    if (t.size() == 4 && t.compare(0, 3, "vec") == 0) e.components = t[3] - '0';
    if (t.compare(0, 3, "mat") == 0 && t.size() >= 4) {
        columns = t[3] - '0';
        e.components = t.size() == 6 ? t[5] - '0' : columns;
    }
    for (int c = 0; c < columns; ++c) {
        signature.push_back(e);
        ++e.location;
        ++e.semanticIndex;
    }
}

namespace {

std::string StripComments(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            out += '\n';
        } else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) ++i;
            ++i;
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

InputSignature ScanVertexInputs(const std::string& vertexSource)
{
    InputSignature signature;
    std::string text = StripComments(vertexSource);
    static const std::regex decl(
        R"((?:^|[;}\n])\s*(?:layout\s*\(\s*location\s*=\s*(\d+)\s*\)\s*)?(?:flat\s+)?in\s+([A-Za-z0-9_]+)\s+([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    int depth = 0;
    // Only declarations at global scope count: walk brace depth and test each top-level
    // statement.
    std::string global;
    for (char c : text) {
        if (c == '{') ++depth;
        if (depth == 0) global += c;
        if (c == '}') {
            --depth;
            if (depth == 0) global += ';';
        }
    }
    int nextLocation = 0;
    for (auto it = std::sregex_iterator(global.begin(), global.end(), decl); it != std::sregex_iterator(); ++it) {
        int location = (*it)[1].matched ? std::stoi((*it)[1].str()) : nextLocation;
        size_t before = signature.size();
        AddInput(signature, (*it)[3].str(), (*it)[2].str(), location);
        nextLocation = location + int(signature.size() - before);
    }
    return signature;
}

bool CheckLayout(const std::vector<VertexElement>& elements, const InputSignature& signature,
                 std::string* error)
{
    for (const InputElement& input : signature) {
        const VertexElement* found = nullptr;
        for (const VertexElement& e : elements) {
            if (e.semantic == input.semantic && e.semanticIndex == input.semanticIndex) {
                found = &e;
                break;
            }
        }
        auto fail = [&](const std::string& why) {
            if (error) *error = why;
            return false;
        };
        std::string name = input.semantic + std::to_string(input.semanticIndex);
        if (!found) return fail("the layout has no element for input " + name);
        FormatInfo f = GetFormatInfo(found->format);
        if (!f.known || f.compressed || f.depth) return fail("element " + name + " has no vertex format");
        bool floatLike = f.kind == FormatInfo::Kind::Float || f.kind == FormatInfo::Kind::UNorm ||
                         f.kind == FormatInfo::Kind::SNorm;
        bool ok = input.kind == FormatInfo::Kind::Float ? floatLike : f.kind == input.kind;
        if (!ok) return fail("element " + name + " gives another kind of value than the input reads");
    }
    for (const VertexElement& e : elements) {
        if (e.slot < 0 || e.slot >= 16 || e.offset < 0) {
            if (error) *error = "element " + e.semantic + " has a bad slot or offset";
            return false;
        }
    }
    return true;
}

}  // namespace gpu
