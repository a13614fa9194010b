// The reader and writer every loader and saver goes through: one tinyxml2 document and a
// cursor on one of its elements. Loaders move the cursor to children, siblings and the
// parent and read typed values from attributes and child texts; savers create a file with
// an empty root, add children and attributes and save.
//
// Nothing is ever reported and nothing can crash: a missing or unreadable file, a parse
// error (including nesting deeper than 100 elements) or an empty file leaves a reader with
// no current element, on which every step fails and every read gives its missing value
// (0, false, an empty text, zero vectors, the identity matrix). Numbers and booleans are
// read by the game's own rules (platform/Numbers.h), never by the locale or by tinyxml2's
// more lenient ones.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/Matrix44.h"
#include "shell/Vector2.h"
#include "shell/Vector3.h"
#include "shell/Vector4.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class XMLReader {
public:
    XMLReader();
    ~XMLReader();
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;

    // Loads the file (a game path: '\' separators and any case work); the cursor is on the
    // root element, or there is none.
    void Open(const std::string& path);
    // Parses a document held in memory; Save then has no path to write to.
    void OpenFromText(std::string_view text);
    // Writes "<root>\n </root>" as the file (safely: a temporary file renamed over it) and
    // opens it; the cursor is on the new root. When the file cannot be written it is left as
    // it was and whatever is at the path is opened.
    void Create(const std::string& path, const std::string& rootName);
    // Starts a document in memory holding only the empty root, for the path Save writes;
    // nothing touches the disk until Save. The savers use it: a skeleton written first
    // would only be replaced at once.
    void CreateInMemory(const std::string& path, const std::string& rootName);
    // Writes the whole document, indented, to the opened path: to a temporary file beside
    // it, synced, then renamed over it, so the file is the old one or the whole new one
    // whatever happens meanwhile. False when there is nothing to write or it cannot be
    // written (the old file then stays).
    bool Save();

    // Navigation: a failing step returns false and leaves the cursor where it was.
    bool HasCurrentElement() const;
    void GoToStart();
    bool GoToChild(const std::string& name);
    bool GoToFirstChild();
    bool GoToNextSibling(const std::string& name);
    // The next sibling element of any name.
    bool GoToNextSibling();
    bool GoToNextSameName();
    // At the root (whose parent is the document) the cursor stays.
    void GoToParent();
    bool HasChildElement() const;
    bool HasNextSiblingElement() const;
    bool HasAttribute(const std::string& name) const;
    // The current element's name; empty without a cursor.
    std::string GetElementName() const;

    // Typed reads of the current element's attributes. Texts are copies; a missing
    // attribute gives the empty text.
    std::string GetString(const std::string& name) const;
    // "%f"; 0 when missing or holding no number.
    float GetFloat(const std::string& name) const;
    // Blank-separated components, each read as atof reads it; two blanks in a row or a
    // leading blank give a component 0, and a comma after a number is ignored. Missing
    // attribute or missing components: 0.
    Vector2 GetVector2(const std::string& name) const;
    // Components separated by blanks and/or commas, empty ones skipped.
    Vector3 GetVector3(const std::string& name) const;
    Vector4 GetVector4(const std::string& name) const;
    // Sixteen numbers as GetVector4 cuts them, row by row; the identity when the attribute
    // is missing, and identity entries where numbers are missing.
    Matrix44 GetMatrix(const std::string& name) const;

    // Reads into a target that is left unchanged when the attribute is missing or does not
    // hold a value of the type ("%d", "%f", an integer or exactly "true"/"false").
    // True when the target was set.
    bool ReadAttribute(const std::string& name, int& target) const;
    bool ReadAttribute(const std::string& name, float& target) const;
    bool ReadAttribute(const std::string& name, bool& target) const;
    bool ReadAttribute(const std::string& name, std::string& target) const;

    // Reads through a child element: the first child of that name is read and the cursor
    // ends where it started, whether or not the child exists.
    // The child's text; empty when the child is missing or has no text.
    std::string ReadChildText(const std::string& childName);
    // The child's text read with "%d"; 0 when missing or unreadable.
    int ReadChildInt(const std::string& childName);
    // The child's text as a boolean; false when missing or anything else.
    bool ReadChildBool(const std::string& childName);
    std::string ReadChildAttribute(const std::string& childName, const std::string& attributeName);
    // 0 when the child or the attribute is missing or holds no number.
    float ReadChildAttributeFloat(const std::string& childName, const std::string& attributeName);

    // Writing. Each acts on the current element and does nothing without one.
    // Appends a new last child and makes it the current element.
    bool AddChild(const std::string& name);
    // An existing attribute is replaced in place, a new one goes after the others.
    void SetAttribute(const std::string& name, const std::string& text);
    void SetAttributeInt(const std::string& name, int value);      // "%d"
    void SetAttributeBool(const std::string& name, bool value);    // "1" or "0"
    void SetAttributeFloat(const std::string& name, float value);  // "%g"
    // Replaces the element's text.
    void SetText(const std::string& text);
    // Deletes every child node of the current element; the cursor stays on it.
    void DeleteChildren();
    // Deletes the current element; the cursor goes to its parent (or to the new root).
    void DeleteCurrent();
    // The current element's attributes, in their order, as (name, text).
    std::vector<std::pair<std::string, std::string>> GetAttributes() const;
    // The whole document as Save writes it.
    std::string Print() const;
    // Where Save writes (a document read from one file saved as another).
    void SetPath(const std::string& path);

private:
    const char* FindAttribute(const std::string& name) const;

    std::unique_ptr<tinyxml2::XMLDocument> document_;
    tinyxml2::XMLElement* current_ = nullptr;
    std::string path_;
};
