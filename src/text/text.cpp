/*
 * Text helpers over byte strings: ASCII case mapping and matching through strncasecmp, UTF-8
 * decoding and encoding, Unicode case mapping with the C library's tables, and splitting,
 * trimming, searching and edit distance. Every character-aware function goes through nextCharacter
 * and appendCharacter, which turn a malformed byte into U+DC80 to U+DCFF and back into the same
 * byte. Texts therefore pass through case mapping, counting and cutting without losing or altering
 * bytes.
 */
#include "text/text.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <strings.h>

std::string toUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string toLowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

namespace {

// Decodes one well-formed UTF-8 character at text[i], advancing i; any
// other byte stands for itself (as a lone surrogate) so that nothing is lost.
char32_t nextCharacter(const std::string& text, size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // Only used for bytes 80 to FF, so it falls in DC80 to DCFF; byte C0 becomes U+DCC0.
  char32_t raw = 0xDC00 + c;
  if (c < 0x80) {
    i++;
    return c;
  }
  // Lead bytes C0 and C1 could only start overlong forms, F5 and above only
  // values past U+10FFFF.
  size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    i++;
    return raw;
  }
  // Keeps the lead byte's payload bits: 0x7F >> 2 is 0x1F for two-byte leads, 0x0F for three, 0x07
  // for four. "é" (C3 A9) gives 0x03 << 6 | 0x29 = 0xE9.
  char32_t value = c & (0x7F >> length);
  for (size_t k = 1; k < length; k++) {
    unsigned char next = static_cast<unsigned char>(text[i + k]);
    // A byte that is not 10xxxxxx ends the sequence; only the lead byte is taken raw, and decoding
    // resumes at the byte after it.
    if ((next & 0xC0) != 0x80) {
      i++;
      return raw;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // The smallest value each length may encode, indexed by length; E0 80 80 decodes to 0, below
  // 0x800, so it is overlong and rejected.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    i++;
    return raw;
  }
  i += length;
  return value;
}

void appendCharacter(std::string& out, char32_t c) {
  // Writes a raw byte back as itself; nextCharacter never yields a genuine surrogate, so this
  // range means only such bytes.
  if (c >= 0xDC80 && c <= 0xDCFF) {
    out += static_cast<char>(c - 0xDC00);
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The C library's Unicode case tables, whatever locale the process runs in.
locale_t unicodeLocale() {
  // Made once; if the locale cannot be made it is 0, and mapCase then copies every character
  // unchanged.
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

template <typename Map>
std::string mapCase(const std::string& text, Map map) {
  std::string out;
  out.reserve(text.size());
  locale_t locale = unicodeLocale();
  for (size_t i = 0; i < text.size();) {
    char32_t c = nextCharacter(text, i);
    // Raw bytes skip the case map so they come out as the same byte.
    bool raw = c >= 0xDC80 && c <= 0xDCFF;
    appendCharacter(out, raw || !locale ? c : static_cast<char32_t>(map(static_cast<wint_t>(c), locale)));
  }
  return out;
}

}  // namespace

bool isValidUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = nextCharacter(bytes, i);
    // Any raw byte means the text is not strict UTF-8.
    if (c >= 0xDC80 && c <= 0xDCFF) return false;
  }
  return true;
}

std::string latin1ToUtf8(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  // Each byte's value is its code point; bytes 80 to FF lie below DC80, so they take the two-byte
  // form (E9 becomes C3 A9).
  for (char byte : bytes) appendCharacter(text, static_cast<unsigned char>(byte));
  return text;
}

std::u32string utf8Characters(const std::string& text) {
  std::u32string characters;
  for (size_t i = 0; i < text.size();) characters += nextCharacter(text, i);
  return characters;
}

std::string toUpperText(const std::string& text) { return mapCase(text, towupper_l); }
std::string toLowerText(const std::string& text) { return mapCase(text, towlower_l); }

std::string firstCharacters(const std::string& text, size_t count) {
  size_t end = 0;
  // Advances one character at a time, a malformed byte counting as one, and stops at the end of
  // the text.
  for (size_t n = 0; n < count && end < text.size(); n++) nextCharacter(text, end);
  return text.substr(0, end);
}

std::string lastCharacters(const std::string& text, size_t count) {
  size_t length = characterCount(text);
  if (count >= length) return text;
  size_t begin = 0;
  // Skips the first length - count characters; for "héllo" and count 2 it skips three and returns
  // "lo".
  for (size_t n = 0; n < length - count; n++) nextCharacter(text, begin);
  return text.substr(begin);
}

size_t characterCount(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); count++) nextCharacter(text, i);
  return count;
}

std::string trimmed(const std::string& text, const char* characters) {
  size_t first = text.find_first_not_of(characters);
  // A text made only of trimmed characters, or an empty one, gives "".
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}

std::string cleanedFreeText(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (c != '\t' && c != '\r' && c != '\n') kept += c;
  return trimmed(kept, " ");
}

std::vector<std::string> splitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    // With no further separator the rest is taken; "" gives one empty part and "a,,b" gives "a",
    // "", "b".
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string joinText(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); i++) text += (i ? separator : "") + parts[i];
  return text;
}

std::vector<std::string> listEntries(const std::string& text, char separator) {
  std::vector<std::string> entries;
  for (const std::string& part : splitText(text, separator)) {
    std::string entry = trimmed(part);
    if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

size_t findIgnoringCase(const std::string& text, const std::string& token, size_t from) {
  // Tests i against the size before subtracting, so size - i cannot wrap; a start past the end
  // returns npos.
  for (size_t i = from; i <= text.size() && token.size() <= text.size() - i; i++)
    if (strncasecmp(text.c_str() + i, token.c_str(), token.size()) == 0) return i;
  return std::string::npos;
}

std::string replaceIgnoringCase(const std::string& text, const std::string& token, const std::string& value) {
  // An empty token would match without advancing i, so the text is returned as it is.
  if (token.empty()) return text;
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (i + token.size() <= text.size() && strncasecmp(text.c_str() + i, token.c_str(), token.size()) == 0) {
      out += value;
      i += token.size();
    } else {
      // No match here: one byte is copied and the search moves on by one.
      out += text[i++];
    }
  }
  return out;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

size_t editDistance(const std::string& a, const std::string& b) {
  // Three rows of the table: two back for a swap, one back, this one.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (size_t j = 0; j <= b.size(); j++) previous[j] = j;
  for (size_t i = 1; i <= a.size(); i++) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); j++) {
      size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      // Swapped neighbours cost 1 from two rows back: for "ab" and "ba", at i = 2, j = 2,
      // before[0] + 1 gives 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // Rotates the rows so that previous holds the row just made; with an empty `a` it stays the
    // first row and the result is b.size().
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::string decimal(long long number) { return std::to_string(number); }
