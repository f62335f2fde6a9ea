#include "engine/fbx/TextParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace quarel::fbx {
namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool endsWord(char c) { return isBlank(c) || c == ',' || c == ':' || c == ';' || c == '{' || c == '}' || c == '"'; }

void skipBlanksAndComments(std::string_view& text) {
  while (!text.empty() && (isBlank(text[0]) || text[0] == ';')) {
    text.remove_prefix(text[0] == ';' ? std::min(text.find('\n'), text.size()) : 1);
  }
}

std::string_view takePrefix(std::string_view& text, std::size_t size) {
  const std::string_view prefix = text.substr(0, size);
  text.remove_prefix(prefix.size());
  return prefix;
}

std::size_t wordLength(std::string_view text) { return std::ranges::find_if(text, endsWord) - text.begin(); }

std::string unescape(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, char>, 3> kEscapes = {
      {{"&quot;", '"'}, {"&cr;", '\r'}, {"&lf;", '\n'}}};
  std::string result(takePrefix(text, text.find('&')));
  while (!text.empty()) {
    const auto escape = std::ranges::find_if(kEscapes, [&](const auto& e) { return text.starts_with(e.first); });
    result += escape == kEscapes.end() ? text[0] : escape->second;
    text.remove_prefix(escape == kEscapes.end() ? 1 : escape->first.size());
    result += takePrefix(text, text.find('&'));
  }
  return result;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : rest(text), counted(text.data()) {}

  Record parse() {
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    refuseWipedText();
    Record root{.location = here()};
    while (!atEnd()) root.children.push_back(readRecord(1));
    return root;
  }

 private:
  /// Zeros pass for blanks, as they should where they only pad the file's end.
  void refuseWipedText() {
    const std::size_t zeros = rest.find(std::string(16, '\0'));
    if (rest.find_first_not_of('\0', zeros) == rest.npos) return;
    rest.remove_prefix(zeros);
    throw Damage("the text has a run of zeros; a part of the file may have been wiped", here());
  }

  Record readRecord(int depth) {
    if (!atName()) throw Damage("a record should start here, with its name and a colon", here());
    if (depth > kMaxRecordDepth) throw Damage("records are nested too deeply", here());
    Record record{.name = takePrefix(rest, wordLength(rest)), .location = here()};
    accept(':');

    if (accept('*')) {
      record.values.emplace_back(readArray(record));
      return record;
    }
    do {
      if (std::optional<Value> value = readValue(record)) record.values.push_back(std::move(*value));
    } while (accept(','));

    if (record.values.empty() && atEnd()) record.fail("has no content; the file may have been cut short");
    if (!accept('{')) return record;
    while (!accept('}')) {
      if (atEnd()) record.fail("is never closed; the file may have been cut short");
      record.children.push_back(readRecord(depth + 1));
    }
    return record;
  }

  /// Nothing where a list has a gap, or where the next record already begins.
  std::optional<Value> readValue(const Record& record) {
    if (accept('"')) {
      const std::string_view quoted = takePrefix(rest, rest.find('"'));
      if (!accept('"')) record.fail("has a string that is never closed");
      return unescape(quoted);
    }
    if (atName()) return std::nullopt;
    const std::string_view word = takePrefix(rest, wordLength(rest));
    if (word.empty()) return std::nullopt;
    const std::optional<Number> number = parseNumber(word);
    return number ? std::visit([](auto n) { return Value(n); }, *number) : Value(std::string(word));
  }

  /// What follows the star of `*3 { a: 1,2,3 }`. The count is not needed, so it is not believed.
  Array readArray(const Record& record) {
    takePrefix(rest, wordLength(rest));
    if (!accept('{')) record.fail("has an array without an opening brace");
    if (atName()) takePrefix(rest, wordLength(rest) + 1);

    const char* start = rest.data();
    while (!accept('}')) {
      if (atEnd()) record.fail("has an array that is never closed; the file may have been cut short");
      takePrefix(rest, std::ranges::find_if(rest, [](char c) { return c == '}' || c == ';'; }) - rest.begin());
    }
    return {.bytes = std::string_view(start, rest.data() - 1 - start)};
  }

  bool atEnd() {
    skipBlanksAndComments(rest);
    return rest.empty();
  }

  bool atName() {
    skipBlanksAndComments(rest);
    const std::size_t length = wordLength(rest);
    return length > 0 && rest.substr(length).starts_with(':');
  }

  bool accept(char c) {
    if (atEnd() || rest[0] != c) return false;
    rest.remove_prefix(1);
    return true;
  }

  Location here() {
    line += std::count(counted, rest.data(), '\n');
    counted = rest.data();
    return {"line", line};
  }

  std::string_view rest;
  /// Line ends have been counted up to here.
  const char* counted;
  std::size_t line = 1;
};

template <class T>
std::errc convertWhole(std::string_view word, T& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return end == word.data() + word.size() ? error : std::errc::invalid_argument;
}

}  // namespace

std::optional<std::int64_t> textVersion(std::string_view text) {
  // Found without parsing, because older files have a grammar of their own and still deserve the right message.
  constexpr std::string_view kField = "FBXVersion:";
  const std::size_t field = text.substr(0, 1 << 16).find(kField);
  std::int64_t version = 0;
  if (field != text.npos) {
    text.remove_prefix(field + kField.size());
    if (convertWhole(takeArrayWord(text), version) == std::errc()) return version;
  } else if (text.starts_with("; FBX ") && convertWhole(text.substr(6, 1), version) == std::errc()) {
    return version * 1000;
  }
  return std::nullopt;
}

Record parseText(std::string_view text) { return Parser(text).parse(); }

std::optional<Number> parseNumber(std::string_view word) {
  using Limits = std::numeric_limits<double>;
  if (word.starts_with('+')) word.remove_prefix(1);
  const double sign = word.starts_with('-') ? -1 : 1;

  if (std::int64_t whole = 0; convertWhole(word, whole) == std::errc()) {
    return whole == 0 && sign < 0 ? Number(-0.0) : Number(whole);
  }
  double real = 0;
  const std::errc error = convertWhole(word, real);
  if (error == std::errc()) return real;
  if (error == std::errc::result_out_of_range) {
    const bool tiny = word.find('-', 1) != word.npos;
    return sign * (tiny ? 0 : Limits::infinity());
  }
  // The spellings of Microsoft's older printf: 1.#INF, 1.#IND, 1.#QNAN.
  if (sign < 0) word.remove_prefix(1);
  if (word.starts_with("1.#")) return word.starts_with("1.#INF") ? sign * Limits::infinity() : Limits::quiet_NaN();
  return std::nullopt;
}

std::string_view takeArrayWord(std::string_view& body) {
  for (skipBlanksAndComments(body); body.starts_with(','); skipBlanksAndComments(body)) body.remove_prefix(1);
  // Stray punctuation becomes a word of its own, which is then no number.
  return takePrefix(body, std::max<std::size_t>(wordLength(body), 1));
}

}  // namespace quarel::fbx
