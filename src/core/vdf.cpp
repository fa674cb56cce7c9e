/*
 * Parses Valve's key-value text into a VdfNode tree. Reader splits the text into quoted or bare
 * words, braces and an end, skipping blanks and // comments. ReadBlock pairs each key with either
 * a text or a nested block, recursing at each opening brace. Lookups on the finished tree match
 * keys without regard to case and return the first match.
 */
#include "core/vdf.h"

#include "core/file_io.h"
#include "core/text.h"

namespace {

// Deeper than any file Steam writes; a hostile file cannot exhaust the stack.
constexpr size_t kDeepest = 64;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  enum class Token { Text, Open, Close, End, Broken };

  // Braces also end a bare word, so "a{" yields the word a and then Open. The word is cleared only
  // when a text follows, so a brace or the end leaves it untouched.
  Token Next(std::string& word) {
    SkipBlanksAndComments();
    if (at_ >= text_.size()) return Token::End;
    const char c = text_[at_];
    if (c == '{') return ++at_, Token::Open;
    if (c == '}') return ++at_, Token::Close;
    word.clear();
    if (c == '"') return Quoted(word) ? Token::Text : Token::Broken;
    while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' &&
           text_[at_] != '"') {
      word += text_[at_++];
    }
    return Token::Text;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  void SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      if (IsBlank(text_[at_])) {
        ++at_;
      } else if (text_.compare(at_, 2, "//") == 0) {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else {
        break;
      }
    }
  }

  bool Quoted(std::string& word) {
    for (++at_; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '"') return ++at_, true;
      if (c == '\\' && at_ + 1 < text_.size()) {
        const char next = text_[++at_];
        word += next == 'n' ? '\n' : next == 't' ? '\t' : next;
      } else {
        word += c;
      }
    }
    return false;  // cut inside a quoted text
  }

  std::string_view text_;
  size_t at_ = 0;
};

// Reads "key value" and "key { ... }" pairs into `node` until its closing
// brace (or the end, at the top level).
bool ReadBlock(Reader& reader, VdfNode& node, size_t depth, bool top) {
  node.block = true;
  for (VdfNode child;; child = VdfNode()) {
    switch (reader.Next(child.key)) {
      // At the top level, the end of the text completes the file and a closing brace breaks it;
      // inside a block it is the other way round.
      case Reader::Token::End: return top;
      case Reader::Token::Close: return !top;
      case Reader::Token::Open:
      case Reader::Token::Broken: return false;
      case Reader::Token::Text: break;
    }
    switch (reader.Next(child.value)) {
      case Reader::Token::Text: break;
      case Reader::Token::Open:
        child.value.clear();
        // The depth is checked before recursing, so nesting deeper than kDeepest fails the whole
        // parse instead of growing the stack.
        if (depth >= kDeepest || !ReadBlock(reader, child, depth + 1, false)) return false;
        break;
      default: return false;
    }
    node.children.push_back(std::move(child));
  }
}

}  // namespace

const VdfNode* VdfNode::Find(std::string_view key) const {
  const std::string lower = text::ToLower(std::string(key));
  for (const VdfNode& child : children) {
    if (text::ToLower(child.key) == lower) return &child;
  }
  return nullptr;
}

const std::string* VdfNode::Text(std::string_view key) const {
  const VdfNode* child = Find(key);
  return child && !child->block ? &child->value : nullptr;
}

const VdfNode* VdfNode::Path(std::initializer_list<std::string_view> keys) const {
  const VdfNode* node = this;
  for (const std::string_view key : keys) {
    if (!node || !(node = node->Find(key)) || !node->block) return nullptr;
  }
  return node;
}

std::optional<VdfNode> ParseVdf(std::string_view text) {
  Reader reader(text);
  VdfNode root;
  if (!ReadBlock(reader, root, 0, true)) return std::nullopt;
  return root;
}

std::optional<VdfNode> ReadVdfFile(const std::string& path) {
  const auto text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  return ParseVdf(*text);
}
