// Vertex inputs of GLSL programs and the layout check shared by both GPU backends.
#include "platform/gpu/VertexInput.h"

#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace gpu {

// Reads the vertex inputs of a GLSL shader straight from its text and compares them with a vertex
// layout. The source first loses its comments and preprocessor lines; its global declarations are
// then matched by a regular expression, and a walk over the function bodies starting at main()
// drops the inputs that no reached function names. What is left is expanded into signature
// elements, one per location, which the layout check later looks up by semantic and index. Apart
// from the compiled expression nothing is kept between calls, so the results depend on the
// arguments alone.
void SplitSemantic(const std::string& name, std::string& semantic, int& index)
{
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    // A name made of digits alone, or with more than three trailing digits, stays whole with index
    // 0. The limit also keeps std::stoi below within range: "TEXCOORD12" splits at 8 into
    // "TEXCOORD" and 12, while "A1234" is left as it is.
    if (end == 0 || end == name.size() || name.size() - end > 3) {
        semantic = name;
        index = 0;
        return;
    }
    semantic = name.substr(0, end);
    index = std::stoi(name.substr(end));
}

// Appends without clearing, so calls for several inputs build up one signature. A "mat4" named
// "WORLD" at location 3 becomes WORLD0 to WORLD3 at locations 3 to 6, each with four components.
void AddInput(InputSignature& signature, const std::string& name, const std::string& glslType, int location)
{
    InputElement e;
    SplitSemantic(name, e.semantic, e.semanticIndex);
    e.location = location;
    std::string t = glslType;
    e.kind = FormatInfo::Kind::Float;
    // Strips the integer prefix so that the size tests below see one spelling: "uvec3" turns into
    // UInt and "vec3". Plain "uint" and "int" are renamed "float", which matches neither "vec" nor
    // "mat" and so keeps one component and one column.
    if (!t.empty() && t[0] == 'u' && t != "uint")
        e.kind = FormatInfo::Kind::UInt, t = t.substr(1);
    else if (t == "uint")
        e.kind = FormatInfo::Kind::UInt, t = "float";
    else if (!t.empty() && t[0] == 'i' && t != "int")
        e.kind = FormatInfo::Kind::SInt, t = t.substr(1);
    else if (t == "int")
        e.kind = FormatInfo::Kind::SInt, t = "float";
    int columns = 1;
    e.components = 1;
    if (t.size() == 4 && t.compare(0, 3, "vec") == 0) e.components = t[3] - '0';
    if (t.compare(0, 3, "mat") == 0 && t.size() >= 4) {
        columns = t[3] - '0';
        // The first digit counts columns, the second rows: "mat3x4" gives three elements of four
        // components, "mat3" three of three.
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
            // The loop above stops on the newline and the for loop then steps over it, so it is
            // put back here; line structure matters to CodeOnly.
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

namespace {

bool IsIdentifierStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Source without comments and preprocessor lines (#version, #line, #define ...).
std::string CodeOnly(const std::string& source)
{
    std::string text = StripComments(source);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t lineEnd = text.find('\n', i);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        size_t first = text.find_first_not_of(" \t\r", i);
        // The search for the first visible character may run on into a later line, so a position
        // at or past lineEnd means that this line is blank.
        if (first == std::string::npos || first >= lineEnd || text[first] != '#')
            out.append(text, i, lineEnd - i);
        out += '\n';
        i = lineEnd + 1;
    }
    return out;
}

// Every identifier in text.
std::set<std::string> Identifiers(const std::string& text)
{
    std::set<std::string> names;
    for (size_t i = 0; i < text.size();) {
        // The look at the previous character keeps letters inside a number from starting a name:
        // "0x1F" yields nothing.
        if (IsIdentifierStart(text[i]) && (i == 0 || !IsIdentifierChar(text[i - 1]))) {
            size_t j = i;
            while (j < text.size() && IsIdentifierChar(text[j])) ++j;
            names.insert(text.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

// Bodies of the functions defined at global scope, by name (overloads share one entry).
std::map<std::string, std::string> FunctionBodies(const std::string& text)
{
    std::map<std::string, std::string> bodies;
    int depth = 0;
    size_t open = 0;
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            if (depth == 0) {
                open = i;
                name.clear();
                // A definition: name ( parameters ) { ... }
                size_t k = i;
                while (k > 0 && std::isspace(static_cast<unsigned char>(text[k - 1]))) --k;
                if (k > 0 && text[k - 1] == ')') {
                    int parens = 0;
                    size_t p = k;
                    while (p > 0) {
                        --p;
                        if (text[p] == ')') ++parens;
                        if (text[p] == '(' && --parens == 0) break;
                    }
                    while (p > 0 && std::isspace(static_cast<unsigned char>(text[p - 1]))) --p;
                    size_t e = p;
                    while (p > 0 && IsIdentifierChar(text[p - 1])) --p;
                    name = text.substr(p, e - p);
                }
            }
            ++depth;
        } else if (text[i] == '}' && depth > 0) {
            if (--depth == 0 && !name.empty()) bodies[name] += text.substr(open, i + 1 - open) + "\n";
        }
    }
    return bodies;
}

}  // namespace

std::vector<VertexInputDeclaration> VertexInputDeclarations(const std::string& vertexSource)
{
    const std::string text = CodeOnly(vertexSource);
    // The groups are location, type and name. A match has to follow the start of the text, a ";",
    // a "}" or a newline, and end in ";", so an "in" parameter inside parentheses is not taken for
    // an input.
    static const std::regex decl(
        R"((?:^|[;}\n])\s*(?:layout\s*\(\s*location\s*=\s*(\d+)\s*\)\s*)?(?:flat\s+)?in\s+([A-Za-z0-9_]+)\s+([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    // Only declarations at global scope count: the text outside every brace pair.
    std::string global;
    int depth = 0;
    for (char c : text) {
        if (c == '{') ++depth;
        if (depth == 0) global += c;
        if (c == '}' && depth > 0) {
            --depth;
            // The ";" stands in for the removed block, so a declaration right behind it still has
            // a separator: "void f(){...}in vec3 p;" becomes "void f();in vec3 p;".
            if (depth == 0) global += ';';
        }
    }
    std::vector<VertexInputDeclaration> declared;
    int nextLocation = 0;
    for (auto it = std::sregex_iterator(global.begin(), global.end(), decl); it != std::sregex_iterator();
         ++it) {
        VertexInputDeclaration d;
        d.name = (*it)[3].str();
        d.type = (*it)[2].str();
        d.location = (*it)[1].matched ? std::stoi((*it)[1].str()) : nextLocation;
        InputSignature columns;
        AddInput(columns, d.name, d.type, d.location);
        // The scratch signature serves to count locations. After a "mat4" at location 2, an input
        // without a location of its own gets 6.
        nextLocation = d.location + static_cast<int>(columns.size());
        declared.push_back(d);
    }
    return declared;
}

std::vector<VertexInputDeclaration> EntryInputDeclarations(const std::string& vertexSource)
{
    const std::vector<VertexInputDeclaration> declared = VertexInputDeclarations(vertexSource);
    const std::map<std::string, std::string> bodies = FunctionBodies(CodeOnly(vertexSource));
    if (!bodies.count("main")) return declared;
    // Everything main() reaches by name, function by function.
    std::set<std::string> used;
    std::set<std::string> visited;
    std::vector<std::string> pending = {"main"};
    while (!pending.empty()) {
        const std::string function = pending.back();
        pending.pop_back();
        // A function can be queued more than once before its turn, or call itself; skipping
        // visited names lets the walk end.
        if (!visited.insert(function).second) continue;
        for (const std::string& name : Identifiers(bodies.at(function))) {
            used.insert(name);
            // Names without a body, such as built-ins and variables, are not queued, which keeps
            // bodies.at() above from throwing.
            if (bodies.count(name) && !visited.count(name)) pending.push_back(name);
        }
    }
    std::vector<VertexInputDeclaration> reached;
    for (const VertexInputDeclaration& d : declared)
        if (used.count(d.name)) reached.push_back(d);
    return reached;
}

InputSignature ScanVertexInputs(const std::string& vertexSource)
{
    InputSignature signature;
    for (const VertexInputDeclaration& d : EntryInputDeclarations(vertexSource))
        AddInput(signature, d.name, d.type, d.location);
    return signature;
}

// Stops at the first mismatch. Component counts are not compared, and elements that no input reads
// are accepted as long as their slot and offset pass the last loop.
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
        // Normalised formats arrive in the shader as floats, so a float input takes them too; an
        // integer input needs exactly its own kind.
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
