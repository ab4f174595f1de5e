/*
 * Turns a JSON value into XML text and parses that text back. Writing recurses through Write,
 * which names each element after KindOf and passes names and strings through Escape. Reading runs
 * a Reader over the bytes: Document handles what surrounds the top element, Element recurses
 * through the values, and Text undoes the escaping. The Reader's methods share one cursor, pos_,
 * and each leaves it just past what it consumed, so the order of calls is the grammar. The kind
 * names in KindOf and Element must stay in step. A failure at any depth throws and ends the whole
 * operation.
 */
#include "framework/XmlSerializer.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/Numbers.h"
#include "engine/core/Text.h"

namespace game {

namespace {

using nlohmann::json;

void RequireUtf8(const std::string& encoding) {
  // Lower-casing first lets spellings such as "UTF-8" and "Utf8" pass.
  std::string name = engine::ToLower(encoding);
  if (name != "utf-8" && name != "utf8")
    throw std::runtime_error("the text encoding '" + encoding + "' is not supported (UTF-8 is)");
}

// Escapes text for element content and attribute values alike. Control characters become
// character references, so that a tab, a carriage return or a line feed come back as they were.
void Escape(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative there and count as control characters. With it, a tab becomes "&#9;" while the
        // two bytes of "é" pass through unchanged.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          out += "&#";
          out += std::to_string(static_cast<unsigned char>(c));
          out += ';';
        } else {
          out += c;
        }
    }
  }
}

// Signed and unsigned integers get separate names so that reading restores the same JSON number
// type. The default case also stops the write before anything of such a value is appended.
const char* KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::object:
      return "object";
    case json::value_t::array:
      return "array";
    case json::value_t::string:
      return "string";
    case json::value_t::boolean:
      return "bool";
    case json::value_t::number_integer:
      return "int";
    case json::value_t::number_unsigned:
      return "uint";
    case json::value_t::number_float:
      return "float";
    case json::value_t::null:
      return "null";
    default:
      throw std::runtime_error("a binary value can't be written as XML");
  }
}

// Appends one element and, through recursion, everything below it. `name` is set only for object
// members; the top value and array elements pass null. The top value has depth 0, so depth 256 is
// still written and depth 257 throws. For example, {"a":[true]} gives <object><array
// name="a"><bool>true</bool></array></object>.
void Write(std::string& out, const json& v, const std::string* name, int depth) {
  if (depth > XmlSerializer::kMaxDepth)
    throw std::runtime_error("the value nests deeper than " +
                             std::to_string(XmlSerializer::kMaxDepth) + " levels");
  const char* kind = KindOf(v);
  out += '<';
  out += kind;
  if (name) {
    out += " name=\"";
    Escape(out, *name);
    out += '"';
  }
  out += '>';
  switch (v.type()) {
    case json::value_t::object:
      for (auto it = v.begin(); it != v.end(); ++it) Write(out, it.value(), &it.key(), depth + 1);
      break;
    case json::value_t::array:
      for (const json& e : v) Write(out, e, nullptr, depth + 1);
      break;
    case json::value_t::string:
      Escape(out, v.get_ref<const std::string&>());
      break;
    case json::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    case json::value_t::number_integer:
      out += std::to_string(v.get<int64_t>());
      break;
    case json::value_t::number_unsigned:
      out += std::to_string(v.get<uint64_t>());
      break;
    case json::value_t::number_float:
      out += engine::DoubleToText(v.get<double>());
      break;
    // Only null gets here, because KindOf has already thrown for other kinds. Its element stays
    // empty, which Element requires when reading it back.
    default:
      break;
  }
  out += "</";
  out += kind;
  out += '>';
}

// Reads the form Write produces, with the XML declaration, comments and white space between
// elements allowed.
class Reader {
 public:
  // Keeps a view, not a copy, so the text must outlive the reader.
  explicit Reader(std::string_view text) : text_(text) {}

  // Reads exactly one value from start to end. The declaration is optional and its content is
  // skipped without being checked, since Deserialize has settled the encoding beforehand.
  json Document() {
    SkipMisc();
    if (Starts("<?xml")) {
      size_t end = text_.find("?>", pos_);
      if (end == std::string_view::npos) Fail("the XML declaration is not closed");
      pos_ = end + 2;
    }
    SkipMisc();
    std::optional<std::string> name;
    json value = Element(0, name);
    if (name) Fail("the top element has a name attribute");
    SkipMisc();
    // SkipMisc has passed trailing space and comments, so whatever is left here, such as a second
    // element, is refused.
    if (pos_ != text_.size()) Fail("text after the top element");
    return value;
  }

 private:
  // Works out the position only when an error occurs, by counting from the start up to pos_. Both
  // numbers start at 1, and a column is one byte, so a two-byte character advances it by two.
  [[noreturn]] void Fail(const std::string& what) const {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw std::runtime_error("not an XML record: " + what + " (line " + std::to_string(line) +
                             ", column " + std::to_string(column) + ")");
  }

  // substr shortens itself at the end of the text, so a short remainder simply compares unequal.
  // It would throw if pos_ passed the end, so every step must keep pos_ at most text_.size().
  bool Starts(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (!Starts("<!--")) return;
      // The search starts after the opening mark so that its own dashes can't serve as the closing
      // ones, as in "<!-->".
      size_t end = text_.find("-->", pos_ + 4);
      if (end == std::string_view::npos) Fail("a comment is not closed");
      pos_ = end + 3;
    }
  }

  std::string Word() {
    size_t start = pos_;
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
      ++pos_;
    if (start == pos_) Fail("a name was expected");
    return std::string(text_.substr(start, pos_ - start));
  }

  void Expect(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) Fail(std::string("'") + c + "' was expected");
    ++pos_;
  }

  // Encodes one code point as UTF-8. Surrogates, zero and values above 0x10FFFF are refused. For
  // example, 0x20AC takes the three-byte branch: 0x20AC >> 12 is 2, giving E2, the middle six bits
  // are 2, giving 82, and the low six are 0x2C, giving AC.
  void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0)
      Fail("a character reference names no character");
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Text up to `stop` ('<' for content, the quote for an attribute), with references resolved.
  std::string Text(char stop) {
    std::string out;
    while (pos_ < text_.size() && text_[pos_] != stop) {
      char c = text_[pos_];
      if (c == '<') Fail("'<' in a value");
      if (c != '&') {
        out += c;
        ++pos_;
        continue;
      }
      size_t end = text_.find(';', pos_);
      // The limit keeps a stray '&' from pairing with a distant ';'. The longest plain form,
      // "&#x10FFFF;", has its ';' 9 places after the '&', which leaves some room for leading
      // zeros.
      if (end == std::string_view::npos || end - pos_ > 12) Fail("an unfinished reference");
      std::string_view ref = text_.substr(pos_ + 1, end - pos_ - 1);
      if (ref == "lt")
        out += '<';
      else if (ref == "gt")
        out += '>';
      else if (ref == "amp")
        out += '&';
      else if (ref == "quot")
        out += '"';
      else if (ref == "apos")
        out += '\'';
      else if (ref.size() > 1 && ref[0] == '#') {
        bool hex = ref[1] == 'x';
        std::string_view digits = ref.substr(hex ? 2 : 1);
        uint32_t cp = 0;
        auto [p, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        // from_chars stops at the first character it can't use, so p must be checked against the
        // end as well: "12z" would otherwise be read as 12.
        if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty())
          Fail("a character reference is not a number");
        AppendCodePoint(out, cp);
      } else {
        Fail("an unknown reference '&" + std::string(ref) + ";'");
      }
      pos_ = end + 1;
    }
    if (pos_ >= text_.size()) Fail("the text ends inside a value");
    return out;
  }

  template <class T>
  T Integer(const std::string& s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
      Fail("'" + s + "' is not a whole number of its kind");
    return v;
  }

  // Parses one element from its '<' to the end of its closing tag and reports its name attribute
  // through `name`. It accepts a name anywhere; the caller decides whether one belongs there,
  // since only object members have one.
  json Element(int depth, std::optional<std::string>& name) {
    if (depth > XmlSerializer::kMaxDepth)
      Fail("values nest deeper than " + std::to_string(XmlSerializer::kMaxDepth) + " levels");
    Expect('<');
    const std::string kind = Word();
    // Cleared first, because the attribute loop takes a name that is already set as a repeated
    // attribute.
    name.reset();
    for (;;) {
      SkipSpace();
      if (pos_ < text_.size() && (text_[pos_] == '>' || text_[pos_] == '/')) break;
      std::string attribute = Word();
      SkipSpace();
      Expect('=');
      SkipSpace();
      if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\''))
        Fail("an attribute value must be quoted");
      char quote = text_[pos_++];
      std::string value = Text(quote);
      // Text stopped on the closing quote, so this steps over it.
      ++pos_;
      if (attribute != "name" || name) Fail("unexpected attribute '" + attribute + "'");
      name = std::move(value);
    }
    bool empty = Starts("/>");
    pos_ += empty ? 2 : 1;
    json value;
    if (kind == "object" || kind == "array") {
      value = kind == "object" ? json::object() : json::array();
      while (!empty) {
        SkipMisc();
        // The closing tag is left unread here and checked below, in the code shared with the plain
        // values.
        if (Starts("</")) break;
        std::optional<std::string> member;
        json child = Element(depth + 1, member);
        if (kind == "object") {
          if (!member) Fail("an object member has no name");
          // Without this check a repeated name would silently replace the earlier member.
          if (value.contains(*member)) Fail("the member '" + *member + "' comes twice");
          value[*member] = std::move(child);
        } else {
          if (member) Fail("an array element has a name");
          value.push_back(std::move(child));
        }
      }
    } else {
      // <string/> therefore reads as an empty string and <null/> as null, while <int/> fails in
      // Integer.
      std::string text = empty ? std::string() : Text('<');
      if (kind == "string")
        value = std::move(text);
      else if (kind == "bool" && (text == "true" || text == "false"))
        value = text == "true";
      else if (kind == "int")
        value = Integer<int64_t>(text);
      else if (kind == "uint")
        value = Integer<uint64_t>(text);
      else if (kind == "null" && text.empty())
        value = nullptr;
      else if (kind == "float") {
        double d = 0;
        if (!engine::ParseFloat(text, d)) Fail("'" + text + "' is not a number");
        value = d;
      } else if (kind == "bool" || kind == "null") {
        Fail("'" + text + "' is not a value of kind '" + kind + "'");
      } else {
        Fail("unknown element '" + kind + "'");
      }
    }
    if (!empty) {
      // Text stops at any '<', so a child element or comment inside a plain value ends up here and
      // is refused.
      if (!Starts("</")) Fail("the element '" + kind + "' is not closed");
      pos_ += 2;
      if (Word() != kind) Fail("the element '" + kind + "' is closed by another name");
      SkipSpace();
      Expect('>');
    }
    return value;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::string XmlSerializer::Serialize(const nlohmann::json& value, const std::string& encoding) {
  RequireUtf8(encoding);
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  Write(out, value, nullptr, 0);
  return out;
}

nlohmann::json XmlSerializer::Deserialize(const std::string& bytes, const std::string& encoding) {
  RequireUtf8(encoding);
  return Reader(bytes).Document();
}

}  // namespace game
