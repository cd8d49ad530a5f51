/*
 * Reads XML with pugixml while keeping its types out of the header. Parse fills the tree inside
 * Impl, root() hands out the first handle, and child() and attribute() walk on from there. A
 * handle is a bare node pointer and the returned texts are views into the tree, so both end with
 * the next Parse or with the document.
 */
#include "platform/xml/xml_document.h"

#include <cstdint>
#include <pugixml.hpp>

namespace td {

namespace {

pugi::xml_node Node(void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p));
}

// Element names and attribute names compare as bytes, as the file spells them.
bool SameName(const pugi::char_t* name, std::string_view wanted) {
    return std::string_view(name) == wanted;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            // Lands here for stray continuation bytes, for C0 and C1, which could start only
            // overlong forms, and for F5 upward, which lies past the last code point.
            return false;
        }
        // The sequence needs extra + 1 bytes: E2 82 at the very end has 2 left with extra 2, so it
        // is cut short and fails.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Two-byte forms need no overlong check, as their lead bytes start at C2.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

std::string_view XmlElement::name() const {
    return node_ ? std::string_view(Node(node_).name()) : std::string_view();
}

XmlElement XmlElement::child(std::string_view childName) const {
    // A missing element gives missing children, so a chain of child() calls can be tested once at
    // its end.
    if (!node_) return {};
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && SameName(c.name(), childName))
            return XmlElement(c.internal_object());
    return {};
}

std::optional<std::string_view> XmlElement::attribute(std::string_view attributeName) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute()) {
        if (!SameName(a.name(), attributeName)) continue;
        std::string_view value(a.value());
        // The first attribute of that name decides. One with an empty value still returns a view,
        // so it differs from a missing one.
        if (!IsValidUtf8(value)) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
// The tree moves with its Impl, so handles stay valid, but the document moved from has no Impl
// left and must be assigned to before it is used again.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text) {
    // Clearing comes first, so a failed parse leaves no earlier content behind.
    impl_->doc.reset();
    error_.clear();
    if (text.size() > kMaxBytes) {
        error_ = "document larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    // No DOCTYPE, processing-instruction or comment nodes are kept; the
    // document type is skipped over and its entity definitions never used.
    constexpr unsigned kOptions = pugi::parse_default & ~pugi::parse_doctype;
    // load_buffer works on its own copy, so the caller may drop `text` afterwards.
    pugi::xml_parse_result result =
        impl_->doc.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_auto);
    if (!result) {
        error_ = std::string(result.description()) + " at offset " +
                 std::to_string(static_cast<long long>(result.offset));
        // pugixml can keep the part it read before the error; without this reset root() would
        // return it.
        impl_->doc.reset();
        return false;
    }
    // pugixml accepts several elements at the top level, so they are counted here.
    int roots = 0;
    for (pugi::xml_node n = impl_->doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) ++roots;
    if (roots != 1) {
        error_ = roots == 0 ? "no root element" : "more than one root element";
        impl_->doc.reset();
        return false;
    }
    return true;
}

XmlElement XmlDocument::root() const {
    pugi::xml_node element = impl_->doc.document_element();
    return element ? XmlElement(element.internal_object()) : XmlElement();
}

}  // namespace td
