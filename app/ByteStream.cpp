/*
 * Writes numbers and texts onto the end of one growing string and reads them back by moving a
 * single position forward through a borrowed view.
 */
#include "app/ByteStream.h"

namespace orchard::app {

void ByteWriter::VarInt(std::uint64_t n) {
  // 300 is written as 0xac 0x02: its low seven bits (44) with the high bit set, then 300 >> 7 = 2.
  for (; n >= 0x80; n >>= 7) out_ += static_cast<char>((n & 0x7f) | 0x80);
  out_ += static_cast<char>(n);
}

void ByteWriter::Text(std::string_view text) {
  VarInt(text.size());
  out_ += text;
}

std::optional<std::uint64_t> ByteReader::VarInt() {
  std::uint64_t n = 0;
  for (int shift = 0; !failed_ && at_ < in_.size() && shift < 64; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(in_[at_++]);
    // The tenth byte holds the 64th bit only.
    if (shift == 63 && byte > 1) break;
    n |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return n;
  }
  failed_ = true;
  return std::nullopt;
}

std::optional<std::string> ByteReader::Text(std::size_t longest) {
  const std::optional<std::uint64_t> size = VarInt();
  if (!size || *size > longest) {
    failed_ = true;
    return std::nullopt;
  }
  const std::optional<std::string_view> bytes = Bytes(static_cast<std::size_t>(*size));
  if (!bytes) return std::nullopt;
  return std::string(*bytes);
}

std::optional<std::string_view> ByteReader::Bytes(std::size_t count) {
  // Compares with what is left, since at_ + count could wrap; at_ never passes in_.size(), so the
  // subtraction cannot.
  if (failed_ || count > in_.size() - at_) {
    failed_ = true;
    return std::nullopt;
  }
  at_ += count;
  return in_.substr(at_ - count, count);
}

}  // namespace orchard::app
