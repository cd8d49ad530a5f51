#pragma once
// XmlDocument: a parsed XML text, read through XmlElement handles. Parsing
// never throws and never reaches outside the text: no external entities, no
// entity definitions from a document type (only the five predefined entities
// and character references are expanded), so a hostile file costs at most its
// own size. Texts come back as UTF-8; a file in UTF-16 or UTF-32 (by its byte
// order mark) or declared as Latin-1 is converted, and a value that is not
// valid UTF-8 reads as absent.
//
// Parsing is safe on any thread; a document and its elements belong to one
// thread at a time.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace td {

class XmlElement {
  public:
    XmlElement() = default;

    // False for the handle of an element that does not exist.
    bool exists() const { return node_ != nullptr; }
    explicit operator bool() const { return exists(); }
    std::string_view name() const;

    // The first child element of that name; an empty handle when there is none.
    XmlElement child(std::string_view childName) const;
    // The attribute's text, or nothing when the element or the attribute is
    // missing or the text is not valid UTF-8.
    std::optional<std::string_view> attribute(std::string_view attributeName) const;

  private:
    friend class XmlDocument;
    explicit XmlElement(void* node) : node_(node) {}
    void* node_ = nullptr;  // pugi::xml_node_struct*, kept out of this header
};

class XmlDocument {
  public:
    // Largest text Parse accepts; anything longer fails without being read.
    static constexpr std::size_t kMaxBytes = 8u << 20;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Replaces what the document held. False with error() set when the text
    // is not a well-formed document with a root element.
    bool Parse(std::string_view text);
    const std::string& error() const { return error_; }

    // The document element; an empty handle before a successful parse.
    XmlElement root() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace td
