#pragma once
// Writes the trace's JSON as the JSON library would print the same values (keys in the order
// given, which the trace gives sorted; numbers and strings alike to the byte), so a traced
// frame costs no tree of values. It writes into a buffer of its own that it keeps from line to
// line: room is made once per value, and a steady frame allocates nothing.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orchard::app {

class TraceWriter {
 public:
  // Starts a new line, keeping the room the last one made.
  void Clear() {
    used_ = 0;
    comma_ = false;
  }
  // What was written since the last Clear.
  std::string_view Written() const { return {room_.data(), used_}; }

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // A key of the trace's own, which holds no character to escape.
  TraceWriter& Key(std::string_view key) {
    char* at = Room(key.size() + 3);
    *at++ = '"';
    at = Copied(key, at);
    *at++ = '"';
    *at++ = ':';
    Done(at);
    comma_ = false;
    return *this;
  }
  // A key written again and again, made into its text once and then copied in one move.
  class PreparedKey {
   public:
    explicit PreparedKey(std::string_view key);

   private:
    friend class TraceWriter;
    static constexpr std::size_t kRoom = 32;
    std::string_view key_;
    std::array<char, kRoom> text_{};
    std::size_t size_ = 0;  // 0: too long to prepare, written as any key
  };
  TraceWriter& Key(const PreparedKey& key) {
    if (key.size_ == 0) return Key(key.key_);
    char* at = Room(PreparedKey::kRoom);
    std::memcpy(at, key.text_.data(), PreparedKey::kRoom);
    Done(at + key.size_);
    comma_ = false;
    return *this;
  }
  void Bool(bool value) { Done(Copied(value ? std::string_view("true") : std::string_view("false"), Room(5))); }
  void Int(std::int64_t value) {
    char* at = Room(kLongestNumber);  // before End: making room may move it
    Done(std::to_chars(at, End(), value).ptr);
  }
  void Number(double value);
  void String(std::string_view value);
  // A value already written as JSON (by another writer, once for many frames).
  void Json(std::string_view json) { Done(Copied(json, Room(json.size()))); }

 private:
  static constexpr std::size_t kLongestNumber = 32;  // the JSON library's longest double, or a 64-bit integer

  void Open(char bracket) {
    char* at = Room(1);
    *at++ = bracket;
    Done(at);
    comma_ = false;
  }
  void Close(char bracket) {
    comma_ = false;
    char* at = Room(1);
    *at++ = bracket;
    Done(at);
  }
  // Makes room for `bytes` more, and a comma first when a value came before in the container;
  // the value is written at the place returned, and Done is given where it ends.
  char* Room(std::size_t bytes) {
    if (room_.size() - used_ <= bytes) Grow(bytes);
    char* at = room_.data() + used_;
    *at = ',';
    at += comma_;
    comma_ = true;
    return at;
  }
  void Grow(std::size_t bytes);
  void Done(const char* end) { used_ = static_cast<std::size_t>(end - room_.data()); }
  char* End() { return room_.data() + room_.size(); }
  static char* Copied(std::string_view text, char* at) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
  }
  static char* Escaped(std::string_view text, char* at);

  std::string room_;  // all of it room to write in: only the first used_ bytes are written
  std::size_t used_ = 0;
  bool comma_ = false;  // the next value or key follows another in its container
};

// Numbers that come again and again, each printed once (a falling fruit's heights are the same
// from fruit to fruit): a small table by the number's bits keeps the last one printed at each place.
class RepeatedNumbers {
 public:
  void Write(TraceWriter& w, double value);

 private:
  struct Printed {
    std::uint64_t bits = 0;
    std::uint8_t size = 0;  // 0: none yet
    char text[23];
  };
  static constexpr int kPlaceBits = 9;
  std::array<Printed, std::size_t{1} << kPlaceBits> printed_{};
  TraceWriter printer_;
};

}  // namespace orchard::app
