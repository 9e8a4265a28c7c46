#pragma once
// Writes the trace's JSON straight into a string, as the JSON library would print the same
// values (keys in the order given, which the trace gives sorted; numbers and strings
// alike to the byte), so a traced frame costs no tree of values.

#include <cstdint>
#include <string>
#include <string_view>

namespace orchard::app {

class TraceWriter {
 public:
  explicit TraceWriter(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // A key of the trace's own, which holds no character to escape.
  TraceWriter& Key(std::string_view key);
  void Bool(bool value);
  void Int(std::int64_t value);
  void Number(double value);
  void String(std::string_view value);
  // A string written in pieces (a path from its parts).
  void BeginString();
  void AppendString(std::string_view piece);
  void EndString();

 private:
  static constexpr int kDeepest = 16;
  // A comma before every element of a container but the first; none after a key.
  void Separate();
  void Open(char bracket);
  void Close(char bracket);
  void Escaped(std::string_view text);

  std::string& out_;
  bool first_[kDeepest + 1] = {};
  int depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace orchard::app
