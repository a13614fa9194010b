// The effect-file parser (format in EffectFormat.md).
#include "platform/gpu/FxParser.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/FileSystem.h"

namespace gpu {

// Turns an effect file and its includes into an FxDescription with a hand-written, single-pass
// recursive-descent parser. ParseEffect creates a Parser, which pulls text through the caller's
// reader, skips space and comments ahead of tokens, and appends finished declarations to the
// description in reading order. An include is parsed on the spot: the cursor is swapped for one
// over the new file and put back afterwards, so later text can use what the include declared.
// Errors travel as a ParseError exception from any depth up to ParseEffect, which turns them into
// a false result and a message. ReadFxFile is a reader that fits this interface and loads from
// FileSystem.
bool ReadFxFile(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as stored. A carriage return left by Windows line endings is
    // skipped as white space between tokens.
    FILE* f = FileSystem::OpenFile(path, "rb");
    if (!f) return false;
    // Cleared only once the file is open, so a failed open leaves the caller's text as it was. A
    // read error later on returns false with the part read so far in text.
    text.clear();
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    // fread returns 0 both at the end and on an error, so the stream's error flag decides the
    // result. It has to be read before fclose, which ends the stream's life.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

namespace {

// Carries a complete message, position included where there is one. ParseEffect catches this type
// alone; other exceptions, such as one thrown by the reader, pass through to its caller.
struct ParseError {
    std::string message;
};

// Holds the state of one parse. Name sets and output are shared by all files of that parse, while
// file_ describes just the file being read at the moment.
class Parser {
public:
    // Both arguments are kept by reference, so they must outlive the parser.
    Parser(const FxFileReader& reader, FxDescription& out) : reader_(reader), out_(out) {}

    // Reads one file and parses it to its end, calling itself through ParseTopLevel for includes.
    // fromFile and fromLine locate the include statement for the error message; a negative
    // fromFile marks the effect file itself, which has no such statement.
    void ParseFile(const std::string& path, int fromFile, int fromLine)
    {
        // A path already read is skipped silently, so two includes may share a third without
        // "declared twice" errors.
        if (included_.count(path)) return;
        std::string text;
        if (!reader_(path, text)) {
            if (fromFile < 0) throw ParseError{path + ": cannot read the effect file"};
            throw ParseError{Where(fromFile, fromLine) + "cannot read include \"" + path + "\""};
        }
        // Must come before ParseTopLevel: if a.fxh includes b.fxh and b.fxh includes a.fxh, the
        // second request for a.fxh finds its path here and returns instead of recursing forever.
        included_.insert(path);
        // The index is taken before the push, so it is the position the path gets. The path must
        // be listed before parsing starts, because Where looks it up for error messages.
        int file = int(out_.files.size());
        out_.files.push_back(path);
        // A full copy of the including file's cursor, text included. It stays on the call stack
        // while the include is parsed, and restoring it resumes just after the include's
        // semicolon. A thrown error skips the restore, which does no harm as the parser is then
        // discarded.
        File saved = file_;
        file_ = File{text, 0, 1, file, path};
        ParseTopLevel();
        file_ = saved;
    }

private:
    // The reading position in one file. pos and line have to move together: code that steps over a
    // newline must also raise line, or later messages and recorded lines are off.
    struct File {
        std::string text;
        size_t pos = 0;
        int line = 1;
        int index = 0;
        std::string path;
    };

    std::string Where(int file, int line) const
    {
        return out_.files[size_t(file)] + ":" + std::to_string(line) + ": ";
    }
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw ParseError{Where(file_.index, file_.line) + message};
    }

    // Leaves the cursor on the next character that is neither white space nor part of a comment,
    // or at the end of the text. A line comment stops on its newline, so the newline branch counts
    // it on the next turn.
    void SkipSpace()
    {
        const std::string& t = file_.text;
        while (file_.pos < t.size()) {
            char c = t[file_.pos];
            // Tested ahead of isspace, which also accepts a newline but would step over it without
            // counting the line.
            if (c == '\n') {
                ++file_.line;
                ++file_.pos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++file_.pos;
            } else if (c == '/' && file_.pos + 1 < t.size() && t[file_.pos + 1] == '/') {
                while (file_.pos < t.size() && t[file_.pos] != '\n') ++file_.pos;
            } else if (c == '/' && file_.pos + 1 < t.size() && t[file_.pos + 1] == '*') {
                size_t end = t.find("*/", file_.pos + 2);
                if (end == std::string::npos) Fail("comment without its end");
                for (size_t i = file_.pos; i < end; ++i)
                    if (t[i] == '\n') ++file_.line;
                file_.pos = end + 2;
            } else {
                // A slash that starts no comment stays in place for the caller to reject.
                break;
            }
        }
    }

    bool AtEnd()
    {
        SkipSpace();
        return file_.pos >= file_.text.size();
    }

    // Skips space but consumes no token. The '\0' at the end of the text matches none of the
    // punctuation the grammar asks for, so Accept and Expect need no end check of their own.
    char Peek()
    {
        SkipSpace();
        return file_.pos < file_.text.size() ? file_.text[file_.pos] : '\0';
    }

    // Peek has already moved the cursor onto c, so one step consumes exactly that character. On a
    // mismatch just the space before it is gone.
    bool Accept(char c)
    {
        if (Peek() != c) return false;
        ++file_.pos;
        return true;
    }

    void Expect(char c, const std::string& what)
    {
        if (!Accept(c)) Fail(std::string("expected '") + c + "' " + what);
    }

    // Returns the longest run of letters, digits and underscores, which may be empty or start with
    // a digit. Callers that need an identifier use Name; the others compare the word or test it
    // for emptiness.
    std::string Word()
    {
        SkipSpace();
        const std::string& t = file_.text;
        size_t start = file_.pos;
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        while (file_.pos < t.size() &&
               (std::isalnum(static_cast<unsigned char>(t[file_.pos])) || t[file_.pos] == '_'))
            ++file_.pos;
        return t.substr(start, file_.pos - start);
    }

    std::string Name(const char* what)
    {
        std::string w = Word();
        if (w.empty() || std::isdigit(static_cast<unsigned char>(w[0])))
            Fail(std::string("expected ") + what);
        return w;
    }

    // There are no escape sequences; a backslash is kept as an ordinary character.
    std::string QuotedString()
    {
        if (!Accept('"')) Fail("expected a quoted path");
        const std::string& t = file_.text;
        // Stopping at a newline as well keeps a forgotten quote from swallowing text up to the
        // next quote in the file, and puts the error on the line where the path starts.
        size_t end = t.find_first_of("\"\n", file_.pos);
        if (end == std::string::npos || t[end] != '"') Fail("path without its closing quote");
        std::string s = t.substr(file_.pos, end - file_.pos);
        file_.pos = end + 1;
        return s;
    }

    double Number()
    {
        SkipSpace();
        // from_chars, not strtod: strtod reads "0.5" as 0 under a decimal-comma locale.
        const char* start = file_.text.c_str() + file_.pos;
        const char* last = file_.text.c_str() + file_.text.size();
        const char* first = start;
        // from_chars does not accept a leading plus sign, so it is stepped over here.
        if (first < last && *first == '+') ++first;
        double v = 0.0;
        const auto [end, error] = std::from_chars(first, last, v);
        // A value out of double's range sets error too, and so is refused like text that is no
        // number.
        if (error != std::errc() || end == first) Fail("expected a number");
        // Counted from start, not first, so the plus sign is included. "+0.5f" advances 4
        // characters here, and the next line takes the suffix.
        file_.pos += size_t(end - start);
        if (Peek() == 'f') ++file_.pos;
        return v;
    }

    // A number, true/false, or a parenthesised list of numbers.
    std::vector<double> Numbers()
    {
        std::vector<double> values;
        if (Accept('(')) {
            // The list needs at least one number: "()" fails inside Number.
            do values.push_back(Number());
            while (Accept(','));
            Expect(')', "after the values");
            return values;
        }
        // Word also eats digits, so a number has to be read again from here: for "0.5" it takes
        // "0", matches neither constant, and the cursor goes back. Restoring pos alone is enough,
        // since Accept has already skipped the space and Word crosses no newline.
        size_t save = file_.pos;
        std::string w = Word();
        if (w == "true" || w == "TRUE") return {1.0};
        if (w == "false" || w == "FALSE") return {0.0};
        file_.pos = save;
        values.push_back(Number());
        return values;
    }

    // Dispatches on the first word of each statement until the text ends. A word that is no
    // keyword is taken for a variable's type, and ParseVariable rejects it if it is not one.
    void ParseTopLevel()
    {
        while (!AtEnd()) {
            // AtEnd has just skipped to the statement, so this is the line it begins on. It is
            // kept because the cursor may be lines further on by the time it is used.
            int line = file_.line;
            std::string w = Word();
            if (w.empty()) Fail(std::string("unexpected '") + Peek() + "'");
            if (w == "include") {
                std::string path = QuotedString();
                // The semicolon is consumed before ParseFile saves the cursor, so parsing resumes
                // after the whole statement.
                Expect(';', "after the include");
                // Include paths are relative to the folder of the file that contains them: "b.fxh"
                // in "fx/lit/a.fx" becomes "fx/lit/b.fxh". Without a separator in the current
                // path, the include path is used unchanged.
                size_t slash = file_.path.find_last_of("/\\");
                std::string full = slash == std::string::npos ? path : file_.path.substr(0, slash + 1) + path;
                ParseFile(full, file_.index, line);
            } else if (w == "sampler") {
                ParseSampler();
            } else if (w == "texture2D" || w == "texture2DArray" || w == "textureCube" ||
                       w == "texture2DShadow") {
                ParseTexture(w);
            } else if (w == "glsl") {
                ParseCode();
            } else if (w == "technique") {
                ParseTechnique();
            } else {
                ParseVariable(w, line);
            }
        }
    }

    // Variables, samplers and textures share this one set across all files, so a texture cannot
    // reuse a variable's name. Techniques are checked separately in ParseTechnique.
    void CheckNewName(const std::string& name)
    {
        if (!names_.insert(name).second) Fail("\"" + name + "\" is declared twice");
    }

    // Returns false for an unknown word and leaves type untouched; the caller words the error.
    static bool ParseType(const std::string& w, FxValueType& type)
    {
        static const std::map<std::string, FxBaseType> scalars = {{"float", FxBaseType::Float},
                                                                  {"int", FxBaseType::Int},
                                                                  {"uint", FxBaseType::UInt},
                                                                  {"bool", FxBaseType::Bool}};
        auto s = scalars.find(w);
        if (s != scalars.end()) {
            type = {s->second, 1, 1};
            return true;
        }
        static const std::map<std::string, FxBaseType> prefixes = {{"vec", FxBaseType::Float},
                                                                   {"ivec", FxBaseType::Int},
                                                                   {"uvec", FxBaseType::UInt},
                                                                   {"bvec", FxBaseType::Bool}};
        for (auto& [prefix, base] : prefixes) {
            // The exact length keeps the prefixes apart: "ivec3" has 5 characters, which fits
            // "ivec" plus a digit but not "vec" plus a digit.
            if (w.size() == prefix.size() + 1 && w.compare(0, prefix.size(), prefix) == 0 &&
                w.back() >= '2' && w.back() <= '4') {
                type = {base, w.back() - '0', 1};
                return true;
            }
        }
        if (w.size() == 4 && w.compare(0, 3, "mat") == 0 && w[3] >= '2' && w[3] <= '4') {
            type = {FxBaseType::Float, w[3] - '0', w[3] - '0'};
            return true;
        }
        // matCxR: C columns of R components.
        if (w.size() == 6 && w.compare(0, 3, "mat") == 0 && w[4] == 'x' && w[3] >= '2' && w[3] <= '4' &&
            w[5] >= '2' && w[5] <= '4') {
            // The digits swap places, as the name gives columns first and the struct takes rows
            // first: mat3x4 becomes rows 4, columns 3.
            type = {FxBaseType::Float, w[5] - '0', w[3] - '0'};
            return true;
        }
        return false;
    }

    void ParseVariable(const std::string& typeName, int line)
    {
        FxVariableDecl v;
        if (!ParseType(typeName, v.type)) Fail("unknown declaration \"" + typeName + "\"");
        v.name = Name("a variable name");
        v.line = line;
        CheckNewName(v.name);
        if (Accept('[')) {
            double n = Number();
            // The cast round trip rejects fractions: 2.5 becomes 2 and no longer matches. Refusing
            // sizes below 1 keeps arraySize 0 free to mean "not an array".
            if (n < 1 || n != double(int(n))) Fail("an array needs a positive whole size");
            v.arraySize = int(n);
            Expect(']', "after the array size");
        }
        if (Accept('=')) {
            v.init = Numbers();
            // max turns the 0 of a non-array into one element. A vec4 with array size 2 needs 4 *
            // 1 * 2 = 8 values, a plain mat3 3 * 3 * 1 = 9.
            size_t components = size_t(v.type.rows * v.type.columns * std::max(1, v.arraySize));
            if (v.init.size() != components && v.init.size() != 1)
                Fail("\"" + v.name + "\" needs " + std::to_string(components) + " initial values");
            // A single value is spread over all components, so "vec3 c = 1;" stores 1, 1, 1. After
            // this, init is either empty or exactly components long.
            if (v.init.size() == 1 && components > 1) v.init.assign(components, v.init[0]);
        }
        Expect(';', "after the variable");
        out_.variables.push_back(std::move(v));
    }

    // Looks the next word up in a table of allowed names, case included. key is used for the error
    // message alone.
    template <typename E>
    E Enum(const std::map<std::string, E>& values, const std::string& key)
    {
        std::string w = Word();
        auto it = values.find(w);
        if (it == values.end()) Fail("\"" + w + "\" is not a value of " + key);
        return it->second;
    }

    static const std::map<std::string, CompareFunc>& Compares()
    {
        static const std::map<std::string, CompareFunc> m = {{"Never", CompareFunc::Never},
                                                             {"Less", CompareFunc::Less},
                                                             {"Equal", CompareFunc::Equal},
                                                             {"LessEqual", CompareFunc::LessEqual},
                                                             {"Greater", CompareFunc::Greater},
                                                             {"NotEqual", CompareFunc::NotEqual},
                                                             {"GreaterEqual", CompareFunc::GreaterEqual},
                                                             {"Always", CompareFunc::Always}};
        return m;
    }

    // Needs no return after the last line because Fail is marked noreturn.
    bool Bool(const std::string& key)
    {
        std::string w = Word();
        if (w == "true" || w == "TRUE") return true;
        if (w == "false" || w == "FALSE") return false;
        Fail(key + " takes true or false");
    }

    float Float() { return float(Number()); }
    int Int()
    {
        double v = Number();
        // Rejects fractions such as 1.5 but accepts "2.0", which equals its whole value.
        if (v != double(int(v))) Fail("expected a whole number");
        return int(v);
    }

    void ParseSampler()
    {
        FxSamplerDecl s;
        s.name = Name("a sampler name");
        CheckNewName(s.name);
        // Recorded so that ParseTexture can tell samplers from other declared names.
        samplerNames_.insert(s.name);
        Expect('{', "to open the sampler");
        static const std::map<std::string, Filter> filters = {
            {"Point", Filter::Point}, {"Linear", Filter::Linear}, {"Anisotropic", Filter::Anisotropic}};
        static const std::map<std::string, AddressMode> modes = {{"Wrap", AddressMode::Wrap},
                                                                 {"Mirror", AddressMode::Mirror},
                                                                 {"Clamp", AddressMode::Clamp},
                                                                 {"Border", AddressMode::Border}};
        // The closing brace is tried first, so an empty sampler block is valid and keeps
        // SamplerDesc's defaults. The end check inside the loop then gives an error naming the
        // sampler instead of a complaint about a missing state name.
        while (!Accept('}')) {
            if (AtEnd()) Fail("sampler \"" + s.name + "\" has no closing '}'");
            std::string key = Name("a sampler state");
            Expect('=', "after " + key);
            SamplerDesc& d = s.desc;
            if (key == "Filter") {
                // Sets all three filters at once, so order matters: "Filter = Linear; MipFilter =
                // Point;" ends with point mip filtering, while the reverse order loses the Point.
                d.minFilter = d.magFilter = d.mipFilter = Enum(filters, key);
            } else if (key == "MinFilter") {
                d.minFilter = Enum(filters, key);
            } else if (key == "MagFilter") {
                d.magFilter = Enum(filters, key);
            } else if (key == "MipFilter") {
                d.mipFilter = Enum(filters, key);
            } else if (key == "AddressU") {
                d.addressU = Enum(modes, key);
            } else if (key == "AddressV") {
                d.addressV = Enum(modes, key);
            } else if (key == "AddressW") {
                d.addressW = Enum(modes, key);
            } else if (key == "MaxAnisotropy") {
                d.maxAnisotropy = Int();
            } else if (key == "MipLODBias") {
                d.mipLodBias = Float();
            } else if (key == "MinLOD") {
                d.minLod = Float();
            } else if (key == "MaxLOD") {
                d.maxLod = Float();
            } else if (key == "ComparisonFunc") {
                // Naming a comparison function is what turns comparison on; the format has no
                // separate switch for it.
                d.compare = true;
                d.compareFunc = Enum(Compares(), key);
            } else if (key == "BorderColor") {
                std::vector<double> c = Numbers();
                if (c.size() != 4) Fail("BorderColor takes four values");
                for (int i = 0; i < 4; ++i) d.borderColor[i] = float(c[size_t(i)]);
            } else {
                Fail("unknown sampler state \"" + key + "\"");
            }
            Expect(';', "after the sampler state");
        }
        // The semicolon after the closing brace is optional.
        Accept(';');
        out_.samplers.push_back(std::move(s));
    }

    void ParseTexture(const std::string& kind)
    {
        FxTextureDecl t;
        // The last arm needs no test, since ParseTopLevel calls this with just the four texture
        // keywords.
        t.kind = kind == "texture2D"        ? FxTextureKind::Texture2D
                 : kind == "texture2DArray" ? FxTextureKind::Texture2DArray
                 : kind == "textureCube"    ? FxTextureKind::TextureCube
                                            : FxTextureKind::Texture2DShadow;
        t.name = Name("a texture name");
        CheckNewName(t.name);
        if (Accept(':')) {
            do {
                std::string s = Name("a sampler name");
                // Samplers must be declared earlier in reading order, either above the texture or
                // in a file included above it.
                if (!samplerNames_.count(s))
                    Fail("texture \"" + t.name + "\" names the undeclared sampler \"" + s + "\"");
                t.samplers.push_back(s);
            } while (Accept(','));
        }
        Expect(';', "after the texture");
        out_.textures.push_back(std::move(t));
    }

    // Copies a brace-delimited block of GLSL without interpreting it. The scan follows just
    // braces, comments and newlines. Without a stage word the block keeps its default mask, all
    // stages.
    void ParseCode()
    {
        FxCodeBlock block;
        SkipSpace();
        if (Peek() != '{') {
            std::string stage = Word();
            if (stage == "vertex")
                block.stages = kFxVertex;
            else if (stage == "geometry")
                block.stages = kFxGeometry;
            else if (stage == "fragment")
                block.stages = kFxFragment;
            else
                Fail("\"" + stage + "\" is not a stage (vertex, geometry or fragment)");
        }
        Expect('{', "to open the GLSL block");
        block.file = file_.index;
        // Expect has stopped right behind the opening brace, so this is the line of the text's
        // first character, even when that character is a newline.
        block.line = file_.line;
        const std::string& t = file_.text;
        // The opening brace is already consumed, hence 1. For "{ if (a) { b; } }" depth goes 1, 2,
        // 1, 0, and the scan stops at the last brace.
        int depth = 1;
        size_t start = file_.pos;
        int startLine = file_.line;
        while (file_.pos < t.size()) {
            char c = t[file_.pos];
            if (c == '\n') {
                ++file_.line;
            } else if (c == '/' && file_.pos + 1 < t.size() && t[file_.pos + 1] == '/') {
                while (file_.pos < t.size() && t[file_.pos] != '\n') ++file_.pos;
                // Comments are stepped over so that braces inside them are not counted. The
                // newline is left for the next turn, which counts it.
                continue;
            } else if (c == '/' && file_.pos + 1 < t.size() && t[file_.pos + 1] == '*') {
                size_t end = t.find("*/", file_.pos + 2);
                // An unclosed comment leaves depth above zero, so it ends in the error for a
                // missing closing brace below.
                if (end == std::string::npos) break;
                for (size_t i = file_.pos; i < end; ++i)
                    if (t[i] == '\n') ++file_.line;
                file_.pos = end + 2;
                continue;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                // Leaves the loop with the cursor still on the closing brace, which keeps it out
                // of the copied text.
                if (--depth == 0) break;
            }
            ++file_.pos;
        }
        if (depth != 0) {
            // The scan has run on, possibly to the end of the file; going back makes the error
            // point at the block's opening.
            file_.line = startLine;
            Fail("GLSL block has no closing '}'");
        }
        // Copied verbatim, comments and newlines included, so a line offset within the text plus
        // block.line gives the line in the source file.
        block.text = t.substr(start, file_.pos - start);
        ++file_.pos;
        out_.code.push_back(std::move(block));
    }

    // "Key" or "Key[i]" for the per-target blend states.
    int TargetIndex(const std::string& key)
    {
        if (!Accept('[')) return 0;
        int i = Int();
        Expect(']', "after the target index");
        // ParseState indexes the blend targets with this result and does not check it again.
        if (i < 0 || i >= kMaxRenderTargets) Fail(key + " target index must be 0 to 7");
        return i;
    }

    // Reads the rest of one "Key = Value;" statement into the pass, the key having been read by
    // ParseTechnique. States not mentioned keep their struct defaults, and a state given twice
    // keeps the last value.
    void ParseState(FxPassDecl& p, const std::string& key)
    {
        static const std::map<std::string, Blend> blends = {{"Zero", Blend::Zero},
                                                            {"One", Blend::One},
                                                            {"SrcColor", Blend::SrcColor},
                                                            {"InvSrcColor", Blend::InvSrcColor},
                                                            {"SrcAlpha", Blend::SrcAlpha},
                                                            {"InvSrcAlpha", Blend::InvSrcAlpha},
                                                            {"DestAlpha", Blend::DestAlpha},
                                                            {"InvDestAlpha", Blend::InvDestAlpha},
                                                            {"DestColor", Blend::DestColor},
                                                            {"InvDestColor", Blend::InvDestColor},
                                                            {"SrcAlphaSat", Blend::SrcAlphaSat},
                                                            {"BlendFactor", Blend::BlendFactor},
                                                            {"InvBlendFactor", Blend::InvBlendFactor}};
        static const std::map<std::string, BlendOp> ops = {{"Add", BlendOp::Add},
                                                           {"Subtract", BlendOp::Subtract},
                                                           {"RevSubtract", BlendOp::RevSubtract},
                                                           {"Min", BlendOp::Min},
                                                           {"Max", BlendOp::Max}};
        static const std::map<std::string, StencilOp> stencilOps = {
            {"Keep", StencilOp::Keep},       {"Zero", StencilOp::Zero},       {"Replace", StencilOp::Replace},
            {"IncrSat", StencilOp::IncrSat}, {"DecrSat", StencilOp::DecrSat}, {"Invert", StencilOp::Invert},
            {"Incr", StencilOp::Incr},       {"Decr", StencilOp::Decr}};
        static const std::map<std::string, bool> writeMasks = {{"Zero", false}, {"All", true}};
        static const std::map<std::string, FillMode> fills = {{"Solid", FillMode::Solid},
                                                              {"Wireframe", FillMode::Wireframe}};
        static const std::map<std::string, CullMode> culls = {
            {"None", CullMode::None}, {"Front", CullMode::Front}, {"Back", CullMode::Back}};

        // Just these keys may carry an index, as in "SrcBlend[2] = One;". With any other key the
        // bracket fails at the check for '='. Without an index they set target 0.
        bool perTarget = key == "BlendEnable" || key == "SrcBlend" || key == "DestBlend" ||
                         key == "BlendOp" || key == "SrcBlendAlpha" || key == "DestBlendAlpha" ||
                         key == "BlendOpAlpha" || key == "RenderTargetWriteMask";
        int target = perTarget ? TargetIndex(key) : 0;
        Expect('=', "after " + key);
        // For keys that are not per-target this refers to target 0, but their branches do not use
        // it.
        TargetBlend& tb = p.blend.target[target];
        DepthStencilState& ds = p.depthStencil;
        RasterState& rs = p.raster;
        // Picks the stencil face a key belongs to by its prefix, or null when the key does not
        // start with that prefix.
        auto face = [&](const std::string& prefix) -> StencilFace* {
            if (key.compare(0, prefix.size(), prefix) != 0) return nullptr;
            return prefix == "FrontFace" ? &ds.front : &ds.back;
        };
        if (key == "VertexShader")
            p.vertex = Name("a vertex entry function");
        else if (key == "GeometryShader")
            p.geometry = Name("a geometry entry function");
        else if (key == "PixelShader" || key == "FragmentShader")
            p.fragment = Name("a fragment entry function");
        else if (key == "AlphaToCoverageEnable")
            p.blend.alphaToCoverage = Bool(key);
        else if (key == "IndependentBlendEnable")
            p.blend.independentBlend = Bool(key);
        else if (key == "BlendEnable")
            tb.blendEnable = Bool(key);
        else if (key == "SrcBlend")
            tb.srcBlend = Enum(blends, key);
        else if (key == "DestBlend")
            tb.destBlend = Enum(blends, key);
        else if (key == "BlendOp")
            tb.blendOp = Enum(ops, key);
        else if (key == "SrcBlendAlpha")
            tb.srcBlendAlpha = Enum(blends, key);
        else if (key == "DestBlendAlpha")
            tb.destBlendAlpha = Enum(blends, key);
        else if (key == "BlendOpAlpha")
            tb.blendOpAlpha = Enum(ops, key);
        else if (key == "RenderTargetWriteMask") {
            int m = Int();
            // Checked before the cast to uint8_t, which would otherwise wrap 256 to 0 and let it
            // through.
            if (m < 0 || m > 15) Fail("RenderTargetWriteMask takes 0 to 15");
            tb.writeMask = uint8_t(m);
        } else if (key == "BlendFactor") {
            std::vector<double> c = Numbers();
            if (c.size() != 4) Fail("BlendFactor takes four values");
            for (int i = 0; i < 4; ++i) p.blend.blendFactor[i] = float(c[size_t(i)]);
        } else if (key == "DepthEnable")
            ds.depthEnable = Bool(key);
        else if (key == "DepthWriteMask")
            ds.depthWrite = Enum(writeMasks, key);
        else if (key == "DepthFunc")
            ds.depthFunc = Enum(Compares(), key);
        else if (key == "StencilEnable")
            ds.stencilEnable = Bool(key);
        else if (key == "StencilReadMask")
            ds.stencilReadMask = uint8_t(Int());
        else if (key == "StencilWriteMask")
            ds.stencilWriteMask = uint8_t(Int());
        else if (key == "StencilRef")
            ds.stencilRef = uint8_t(Int());
        else if (StencilFace* f = face("FrontFace") ? face("FrontFace") : face("BackFace")) {
            // Cuts off the prefix, 9 characters for "FrontFace" and 8 for "BackFace":
            // "BackFaceStencilFail" leaves "StencilFail". Keys with either prefix end in this
            // branch, so it needs its own error for unknown remainders.
            std::string rest = key.substr(key[0] == 'F' ? 9 : 8);
            if (rest == "StencilFail")
                f->failOp = Enum(stencilOps, key);
            else if (rest == "StencilDepthFail")
                f->depthFailOp = Enum(stencilOps, key);
            else if (rest == "StencilPass")
                f->passOp = Enum(stencilOps, key);
            else if (rest == "StencilFunc")
                f->func = Enum(Compares(), key);
            else
                Fail("unknown pass state \"" + key + "\"");
        } else if (key == "FillMode")
            rs.fillMode = Enum(fills, key);
        else if (key == "CullMode")
            rs.cullMode = Enum(culls, key);
        else if (key == "FrontCounterClockwise")
            rs.frontCounterClockwise = Bool(key);
        else if (key == "DepthBias")
            rs.depthBias = Int();
        else if (key == "DepthBiasClamp")
            rs.depthBiasClamp = Float();
        else if (key == "SlopeScaledDepthBias")
            rs.slopeScaledDepthBias = Float();
        else if (key == "DepthClipEnable")
            rs.depthClip = Bool(key);
        else if (key == "ScissorEnable")
            rs.scissorEnable = Bool(key);
        else if (key == "MultisampleEnable")
            rs.multisample = Bool(key);
        else if (key == "AntialiasedLineEnable")
            rs.antialiasedLines = Bool(key);
        else
            Fail("unknown pass state \"" + key + "\"");
        Expect(';', "after " + key);
    }

    // Technique names have to be unique among techniques, across includes too, but may equal the
    // name of a variable, sampler or texture.
    void ParseTechnique()
    {
        FxTechniqueDecl t;
        t.name = Name("a technique name");
        for (const FxTechniqueDecl& other : out_.techniques)
            if (other.name == t.name) Fail("technique \"" + t.name + "\" is declared twice");
        Expect('{', "to open the technique");
        while (!Accept('}')) {
            if (AtEnd()) Fail("technique \"" + t.name + "\" has no closing '}'");
            std::string w = Word();
            if (w != "pass") Fail("expected a pass in technique \"" + t.name + "\"");
            FxPassDecl p;
            // The pass name is optional; "pass {" leaves it empty.
            if (Peek() != '{') p.name = Name("a pass name");
            Expect('{', "to open the pass");
            // Remembered for the check after the pass, when the cursor already stands behind the
            // closing brace.
            int line = file_.line;
            while (!Accept('}')) {
                if (AtEnd()) Fail("pass of technique \"" + t.name + "\" has no closing '}'");
                ParseState(p, Name("a pass state"));
            }
            // The geometry entry may stay empty. The names are not compared with the GLSL code
            // here, just required to be present.
            if (p.vertex.empty() || p.fragment.empty()) {
                file_.line = line;
                Fail("a pass of technique \"" + t.name + "\" needs a VertexShader and a PixelShader");
            }
            t.passes.push_back(std::move(p));
        }
        Accept(';');
        out_.techniques.push_back(std::move(t));
    }

    const FxFileReader& reader_;
    FxDescription& out_;
    File file_;
    // Full paths, folder included, of the files read so far, the effect file among them.
    std::set<std::string> included_;
    std::set<std::string> names_;
    // A subset of names_, filled by ParseSampler.
    std::set<std::string> samplerNames_;
};

}  // namespace

// On success error is left untouched, so callers should go by the return value rather than by an
// empty message.
bool ParseEffect(const std::string& path, const FxFileReader& reader, FxDescription& out, std::string& error)
{
    // The parser appends, so old contents would mix with the new and move the effect file away
    // from index 0 of files.
    out = FxDescription{};
    try {
        Parser parser(reader, out);
        parser.ParseFile(path, -1, 0);
    } catch (const ParseError& e) {
        error = e.message;
        // Drops whatever was parsed before the error, so a failed parse hands back an empty
        // description, not half of one.
        out = FxDescription{};
        return false;
    }
    return true;
}

}  // namespace gpu
