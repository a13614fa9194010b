// XMLReader over tinyxml2. Files are opened through FileSystem, so game paths with '\'
// separators and mismatched case work; numbers go through Numbers so that tinyxml2's own
// conversions (hexadecimal integers, "True") never decide what a file means.
#include "shell/XMLReader.h"

#include <tinyxml2.h>

#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/Numbers.h"

namespace {

// Cuts text at every blank; each cut ends a token, so two blanks in a row make an empty
// token. Calls take(token) for at most `limit` tokens.
template <typename Take>
void ForEachBlankToken(std::string_view text, int limit, Take take)
{
    // The empty text still makes one call, with an empty token. "1  2" with limit 4 gives "1", ""
    // and "2" as tokens 0, 1 and 2, and a blank at the end adds an empty last token. The limit
    // keeps n inside the caller's array; text after the last wanted token is ignored.
    size_t start = 0;
    for (int n = 0; n < limit; ++n) {
        const size_t end = text.find(' ', start);
        take(n, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

std::string_view View(const char* text)
{
    // tinyxml2 returns null for a missing attribute or text, and building a string_view from null
    // is undefined.
    return text ? std::string_view(text) : std::string_view();
}

}  // namespace

XMLReader::XMLReader() = default;

// Defined here, where XMLDocument is a complete type: the header only declares it, and unique_ptr
// needs the whole class to delete it.
XMLReader::~XMLReader() = default;

void XMLReader::Open(const std::string& path)
{
    document_ = std::make_unique<tinyxml2::XMLDocument>();
    // Replacing the document freed its elements, so the cursor must be cleared here: GoToStart
    // leaves it alone when the new document has no root.
    current_ = nullptr;
    path_ = path;
    if (FILE* file = FileSystem::OpenFile(path, "rb")) {
        // LoadFile reads from the handle without closing it, hence the fclose. Its error code is
        // not needed: after a failed parse the document has no root and the cursor stays null.
        document_->LoadFile(file);
        std::fclose(file);
    }
    GoToStart();
}

void XMLReader::OpenFromText(std::string_view text)
{
    document_ = std::make_unique<tinyxml2::XMLDocument>();
    current_ = nullptr;
    path_.clear();
    // The explicit size allows a view without a closing zero; tinyxml2 copies the characters, so
    // the text need not outlive this call.
    document_->Parse(text.data(), text.size());
    GoToStart();
}

void XMLReader::Create(const std::string& path, const std::string& rootName)
{
    const std::string text = "<" + rootName + ">\n </" + rootName + ">";
    FileSystem::WriteFileAtomically(path, text);
    Open(path);
}

void XMLReader::CreateInMemory(const std::string& path, const std::string& rootName)
{
    OpenFromText("<" + rootName + ">\n </" + rootName + ">");
    // Set last, because OpenFromText clears the path.
    path_ = path;
}

bool XMLReader::Save()
{
    // There is no document before the first open, and no path after OpenFromText until SetPath
    // gives one.
    if (!document_ || path_.empty()) return false;
    return FileSystem::WriteFileAtomically(path_, Print());
}

bool XMLReader::HasCurrentElement() const
{
    return current_ != nullptr;
}

void XMLReader::GoToStart()
{
    if (!document_) return;
    if (tinyxml2::XMLElement* root = document_->FirstChildElement()) current_ = root;
}

bool XMLReader::GoToChild(const std::string& name)
{
    if (!current_) return false;
    tinyxml2::XMLElement* child = current_->FirstChildElement(name.c_str());
    if (!child) return false;
    current_ = child;
    return true;
}

bool XMLReader::GoToFirstChild()
{
    if (!current_) return false;
    tinyxml2::XMLElement* child = current_->FirstChildElement();
    if (!child) return false;
    current_ = child;
    return true;
}

bool XMLReader::GoToNextSibling(const std::string& name)
{
    if (!current_) return false;
    tinyxml2::XMLElement* sibling = current_->NextSiblingElement(name.c_str());
    if (!sibling) return false;
    current_ = sibling;
    return true;
}

bool XMLReader::GoToNextSibling()
{
    if (!current_) return false;
    tinyxml2::XMLElement* sibling = current_->NextSiblingElement();
    if (!sibling) return false;
    current_ = sibling;
    return true;
}

bool XMLReader::GoToNextSameName()
{
    if (!current_) return false;
    // Siblings of other names in between are skipped: in a, b, a the step from the first goes to
    // the third.
    tinyxml2::XMLElement* sibling = current_->NextSiblingElement(current_->Name());
    if (!sibling) return false;
    current_ = sibling;
    return true;
}

void XMLReader::GoToParent()
{
    if (!current_) return;
    // The root's parent is the document node, for which ToElement gives null.
    if (tinyxml2::XMLNode* parent = current_->Parent())
        if (tinyxml2::XMLElement* element = parent->ToElement()) current_ = element;
}

bool XMLReader::HasChildElement() const
{
    return current_ && current_->FirstChildElement();
}

bool XMLReader::HasNextSiblingElement() const
{
    return current_ && current_->NextSiblingElement();
}

bool XMLReader::HasAttribute(const std::string& name) const
{
    return FindAttribute(name) != nullptr;
}

std::string XMLReader::GetElementName() const
{
    return current_ ? std::string(View(current_->Name())) : std::string();
}

const char* XMLReader::FindAttribute(const std::string& name) const
{
    // The pointer leads into the document's own storage and is valid only until the attribute is
    // changed or deleted or the document is replaced, so callers parse or copy it at once.
    return current_ ? current_->Attribute(name.c_str()) : nullptr;
}

std::string XMLReader::GetString(const std::string& name) const
{
    return std::string(View(FindAttribute(name)));
}

float XMLReader::GetFloat(const std::string& name) const
{
    float value = 0.0f;
    ReadAttribute(name, value);
    return value;
}

Vector2 XMLReader::GetVector2(const std::string& name) const
{
    Vector2 v;
    // Pointers to the members let the token index pick the component: "3 4" gives x 3 and y 4,
    // while "3" alone leaves y at 0.
    float* components[] = {&v.x, &v.y};
    if (const char* text = FindAttribute(name))
        ForEachBlankToken(text, 2,
                          [&](int i, std::string_view token) { *components[i] = Numbers::ToFloat(token); });
    return v;
}

Vector3 XMLReader::GetVector3(const std::string& name) const
{
    Vector3 v;
    const char* text = FindAttribute(name);
    if (!text) return v;
    float* components[] = {&v.x, &v.y, &v.z};
    const std::string_view all(text);
    int n = 0;
    size_t start = 0;
    // Unlike ForEachBlankToken, this counts only tokens that hold something. "1, 2 3" is cut at
    // the comma, the blank after it gives an empty token that does not advance n, and the result
    // is (1, 2, 3). The test on start ends the loop when the text closes with a separator.
    while (n < 3 && start < all.size()) {
        const size_t end = all.find_first_of(" ,", start);
        const std::string_view token = all.substr(start, end == std::string_view::npos ? end : end - start);
        if (!token.empty()) *components[n++] = Numbers::ToFloat(token);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return v;
}

Vector4 XMLReader::GetVector4(const std::string& name) const
{
    Vector4 v;
    float* components[] = {&v.x, &v.y, &v.z, &v.w};
    if (const char* text = FindAttribute(name))
        ForEachBlankToken(text, 4,
                          [&](int i, std::string_view token) { *components[i] = Numbers::ToFloat(token); });
    return v;
}

Matrix44 XMLReader::GetMatrix(const std::string& name) const
{
    // Starts as the identity, and each token overwrites one entry in order: four numbers replace
    // only the first row, and tokens 12 to 15 fill the row that Vector4::TransformByMatrix
    // multiplies by w.
    Matrix44 matrix;
    if (const char* text = FindAttribute(name))
        ForEachBlankToken(text, 16,
                          [&](int i, std::string_view token) { matrix.m[i] = Numbers::ToFloat(token); });
    return matrix;
}

bool XMLReader::ReadAttribute(const std::string& name, int& target) const
{
    const char* text = FindAttribute(name);
    return text && Numbers::ParseInt(text, target);
}

bool XMLReader::ReadAttribute(const std::string& name, float& target) const
{
    const char* text = FindAttribute(name);
    return text && Numbers::ParseFloat(text, target);
}

bool XMLReader::ReadAttribute(const std::string& name, bool& target) const
{
    const char* text = FindAttribute(name);
    return text && Numbers::ParseBool(text, target);
}

bool XMLReader::ReadAttribute(const std::string& name, std::string& target) const
{
    const char* text = FindAttribute(name);
    if (!text) return false;
    // Any text is a valid string, so an empty attribute also sets the target; only a missing one
    // returns false.
    target = text;
    return true;
}

std::string XMLReader::ReadChildText(const std::string& childName)
{
    if (!current_) return std::string();
    // The child is held in a local pointer, so the cursor never moves. The other ReadChild methods
    // work the same way.
    const tinyxml2::XMLElement* child = current_->FirstChildElement(childName.c_str());
    return child ? std::string(View(child->GetText())) : std::string();
}

int XMLReader::ReadChildInt(const std::string& childName)
{
    int value = 0;
    if (!current_) return value;
    if (const tinyxml2::XMLElement* child = current_->FirstChildElement(childName.c_str()))
        if (const char* text = child->GetText()) Numbers::ParseInt(text, value);
    return value;
}

bool XMLReader::ReadChildBool(const std::string& childName)
{
    bool value = false;
    if (!current_) return value;
    if (const tinyxml2::XMLElement* child = current_->FirstChildElement(childName.c_str()))
        if (const char* text = child->GetText()) Numbers::ParseBool(text, value);
    return value;
}

std::string XMLReader::ReadChildAttribute(const std::string& childName, const std::string& attributeName)
{
    if (!current_) return std::string();
    const tinyxml2::XMLElement* child = current_->FirstChildElement(childName.c_str());
    return child ? std::string(View(child->Attribute(attributeName.c_str()))) : std::string();
}

float XMLReader::ReadChildAttributeFloat(const std::string& childName, const std::string& attributeName)
{
    float value = 0.0f;
    if (!current_) return value;
    if (const tinyxml2::XMLElement* child = current_->FirstChildElement(childName.c_str()))
        if (const char* text = child->Attribute(attributeName.c_str())) Numbers::ParseFloat(text, value);
    return value;
}

bool XMLReader::AddChild(const std::string& name)
{
    if (!current_) return false;
    // The cursor moves into the new element, so a saver adding siblings calls GoToParent between
    // two AddChild calls; otherwise the second is nested in the first.
    current_ = current_->InsertNewChildElement(name.c_str());
    return true;
}

void XMLReader::SetAttribute(const std::string& name, const std::string& text)
{
    if (current_) current_->SetAttribute(name.c_str(), text.c_str());
}

void XMLReader::SetAttributeInt(const std::string& name, int value)
{
    SetAttribute(name, Numbers::FormatInt(value));
}

void XMLReader::SetAttributeBool(const std::string& name, bool value)
{
    SetAttribute(name, value ? "1" : "0");
}

void XMLReader::SetAttributeFloat(const std::string& name, float value)
{
    SetAttribute(name, Numbers::FormatFloat(static_cast<double>(value)));
}

void XMLReader::SetText(const std::string& text)
{
    if (current_) current_->SetText(text.c_str());
}

void XMLReader::DeleteChildren()
{
    if (current_) current_->DeleteChildren();
}

void XMLReader::DeleteCurrent()
{
    if (!current_) return;
    // Both pointers are taken first because DeleteChild frees the element, and the cursor must be
    // off it by then. For the root the parent is the document, so ToElement gives null and
    // GoToStart takes the next top-level element, or leaves no cursor if none remains.
    tinyxml2::XMLNode* parent = current_->Parent();
    tinyxml2::XMLElement* element = current_;
    current_ = parent ? parent->ToElement() : nullptr;
    if (parent) parent->DeleteChild(element);
    if (!current_) GoToStart();
}

std::vector<std::pair<std::string, std::string>> XMLReader::GetAttributes() const
{
    std::vector<std::pair<std::string, std::string>> attributes;
    if (!current_) return attributes;
    for (const tinyxml2::XMLAttribute* a = current_->FirstAttribute(); a; a = a->Next())
        attributes.emplace_back(a->Name(), a->Value());
    return attributes;
}

std::string XMLReader::Print() const
{
    if (!document_) return std::string();
    tinyxml2::XMLPrinter printer(nullptr, false);
    document_->Print(&printer);
    // The printer's size counts the closing zero.
    const size_t size = printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize()) - 1 : 0;
    // Copied, because the buffer dies with the printer.
    return std::string(printer.CStr(), size);
}

void XMLReader::SetPath(const std::string& path)
{
    path_ = path;
}
