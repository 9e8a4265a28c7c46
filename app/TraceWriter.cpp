#include "app/TraceWriter.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace orchard::app {

void TraceWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ > 0 && !first_[depth_]) out_ += ',';
  first_[depth_] = false;
}

void TraceWriter::Open(char bracket) {
  Separate();
  out_ += bracket;
  assert(depth_ < kDeepest);
  first_[++depth_] = true;
}

void TraceWriter::Close(char bracket) {
  out_ += bracket;
  --depth_;
}

TraceWriter& TraceWriter::Key(std::string_view key) {
  Separate();
  // The trace's own names: nothing in them to escape. One append, the quotes and colon with it.
  char quoted[64];
  if (key.size() + 3 <= sizeof quoted) {
    quoted[0] = '"';
    std::memcpy(quoted + 1, key.data(), key.size());
    quoted[key.size() + 1] = '"';
    quoted[key.size() + 2] = ':';
    out_.append(quoted, key.size() + 3);
  } else {
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  afterKey_ = true;
  return *this;
}

void TraceWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
}

void TraceWriter::Int(std::int64_t value) {
  Separate();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void TraceWriter::Number(double value) {
  Separate();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  // The JSON library's own shortest round-trip form, so a number prints as it always did.
  char digits[64];
  out_.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
}

void TraceWriter::String(std::string_view value) {
  BeginString();
  AppendString(value);
  EndString();
}

void TraceWriter::BeginString() {
  Separate();
  out_ += '"';
}

void TraceWriter::AppendString(std::string_view piece) { Escaped(piece); }

void TraceWriter::EndString() { out_ += '"'; }

void TraceWriter::Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  auto plain = [](char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; };
  std::size_t i = 0;
  while (i < text.size()) {
    // The plain run up to the next character to escape, in one piece.
    std::size_t run = i;
    while (run < text.size() && plain(text[run])) ++run;
    out_.append(text.data() + i, run - i);
    if (run == text.size()) return;
    const char c = text[run];
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default: {
        const char code[] = {
            '\\', 'u', '0', '0', kHex[static_cast<unsigned char>(c) >> 4], kHex[static_cast<unsigned char>(c) & 0xf]};
        out_.append(code, sizeof code);
      }
    }
    i = run + 1;
  }
}

}  // namespace orchard::app
