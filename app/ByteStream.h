#pragma once
// Bytes written and read as variable-length integers (seven bits a byte, low bits first,
// the high bit set on every byte but the last) and as length-prefixed texts: the replay
// link's binary form and the length its compressed form starts with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orchard::app {

// Small numbers of either sign in small varints: 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
constexpr std::uint64_t ZigZag(std::int64_t n) {
  return (static_cast<std::uint64_t>(n) << 1) ^ (n < 0 ? ~std::uint64_t{0} : 0);
}
constexpr std::int64_t UnZigZag(std::uint64_t n) {
  return static_cast<std::int64_t>(n >> 1) ^ -static_cast<std::int64_t>(n & 1);
}

class ByteWriter {
 public:
  void VarInt(std::uint64_t n);
  void Text(std::string_view text);
  void Bytes(std::string_view bytes) { out_ += bytes; }
  const std::string& Written() const { return out_; }

 private:
  std::string out_;
};

// Every read is empty once the bytes run out or a number runs past 64 bits, and so is
// every read after it: a reader checks once, at the end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes = {}) : in_(bytes) {}
  std::optional<std::uint64_t> VarInt();
  std::optional<std::string> Text(std::size_t longest);
  std::optional<std::string_view> Bytes(std::size_t count);
  bool Failed() const { return failed_; }
  bool AtEnd() const { return at_ == in_.size(); }
  std::string_view Rest() const { return in_.substr(at_); }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace orchard::app
