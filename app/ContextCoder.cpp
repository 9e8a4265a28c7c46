#include "app/ContextCoder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/ByteStream.h"

namespace orchard::app {

namespace {

constexpr int kOne = 1 << 16;  // probabilities are in 1/65536
constexpr int kLeast = 64;     // no bit is ever certain: a surprise costs at most ten bits
constexpr int kSlowest = 60;   // a probability learns quickly at first, then settles at this rate
constexpr std::uint64_t kMostParts = 64;

// The odds of a 1 bit and how often they have been learnt from.
struct BitOdds {
  std::uint16_t one = kOne / 2;
  std::uint8_t seen = 0;

  void Learn(int bit) {
    const int target = bit ? kOne - kLeast : kLeast;
    one = static_cast<std::uint16_t>(one + (target - one) / (seen + 2));
    if (seen < kSlowest) ++seen;
  }
};

// The odds of each bit of a byte, by the byte before and the bits of this byte so far.
class ByteModel {
 public:
  BitOdds& Odds(unsigned node) { return odds_[previous_ * 256 + node]; }
  void Coded(unsigned byte) { previous_ = byte; }

 private:
  std::unique_ptr<std::array<BitOdds, 256 * 256>> table_ = std::make_unique<std::array<BitOdds, 256 * 256>>();
  std::array<BitOdds, 256 * 256>& odds_ = *table_;
  unsigned previous_ = 0;
};

// The range [low, high] narrows with each bit; its leading bytes, once they agree, are out.
std::uint32_t Split(std::uint32_t low, std::uint32_t high, const BitOdds& odds) {
  return low + static_cast<std::uint32_t>((static_cast<std::uint64_t>(high - low) * odds.one) >> 16);
}

class Encoder {
 public:
  void Bit(int bit, BitOdds& odds) {
    const std::uint32_t mid = Split(low_, high_, odds);
    if (bit)
      high_ = mid;
    else
      low_ = mid + 1;
    odds.Learn(bit);
    for (; ((low_ ^ high_) & 0xff000000) == 0; low_ <<= 8, high_ = (high_ << 8) | 0xff)
      out_ += static_cast<char>(high_ >> 24);
  }
  // One byte settles it: the decoder reads 0xff past the end.
  std::string Finish() { return out_ + static_cast<char>(low_ >> 24); }

 private:
  std::uint32_t low_ = 0, high_ = 0xffffffff;
  std::string out_;
};

class Decoder {
 public:
  explicit Decoder(std::string_view in) : in_(in) {
    for (int i = 0; i < 4; ++i) value_ = (value_ << 8) | Next();
  }
  int Bit(BitOdds& odds) {
    const std::uint32_t mid = Split(low_, high_, odds);
    const int bit = value_ <= mid ? 1 : 0;
    if (bit)
      high_ = mid;
    else
      low_ = mid + 1;
    odds.Learn(bit);
    for (; ((low_ ^ high_) & 0xff000000) == 0; low_ <<= 8, high_ = (high_ << 8) | 0xff) value_ = (value_ << 8) | Next();
    return bit;
  }
  // More than the few bytes of the coder's last settling read past the end: cut short.
  bool ReadPastEnd() const { return at_ > in_.size() + 4; }

 private:
  std::uint32_t Next() { return at_ < in_.size() ? static_cast<std::uint8_t>(in_[at_++]) : (++at_, 0xffu); }

  std::string_view in_;
  std::size_t at_ = 0;
  std::uint32_t low_ = 0, high_ = 0xffffffff, value_ = 0;
};

}  // namespace

std::string Compress(const std::vector<std::string>& parts) {
  ByteWriter lengths;
  lengths.VarInt(parts.size());
  for (const std::string& part : parts) lengths.VarInt(part.size());
  Encoder encoder;
  for (const std::string& part : parts) {
    ByteModel model;
    for (const char c : part) {
      const auto byte = static_cast<std::uint8_t>(c);
      for (unsigned node = 1, i = 8; i-- > 0;) {
        const int bit = (byte >> i) & 1;
        encoder.Bit(bit, model.Odds(node));
        node = node * 2 + static_cast<unsigned>(bit);
      }
      model.Coded(byte);
    }
  }
  return lengths.Written() + encoder.Finish();
}

std::optional<std::vector<std::string>> Expand(std::string_view compressed, std::size_t longest) {
  ByteReader reader(compressed);
  const std::uint64_t count = reader.VarInt().value_or(0);
  if (count > kMostParts) return std::nullopt;
  std::vector<std::uint64_t> lengths;
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < count && !reader.Failed(); ++i) {
    lengths.push_back(reader.VarInt().value_or(0));
    total += lengths.back();
    if (lengths.back() > longest || total > longest) return std::nullopt;
  }
  if (reader.Failed()) return std::nullopt;
  Decoder decoder(reader.Rest());
  std::vector<std::string> parts;
  for (const std::uint64_t length : lengths) {
    ByteModel model;
    std::string& out = parts.emplace_back();
    out.reserve(static_cast<std::size_t>(length));
    while (out.size() < length) {
      unsigned node = 1;
      while (node < 256) node = node * 2 + static_cast<unsigned>(decoder.Bit(model.Odds(node)));
      if (decoder.ReadPastEnd()) return std::nullopt;
      out += static_cast<char>(node - 256);
      model.Coded(node - 256);
    }
  }
  return parts;
}

}  // namespace orchard::app
