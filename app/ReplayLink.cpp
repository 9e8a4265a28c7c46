/*
 * Packs a game journal into the fragment of a page address, and unpacks and checks such a link.
 * ReplayLink splits the commands into streams of like numbers, writes grid positions as
 * differences from PointerForesight's guess, adds a header part and a check part, then compresses
 * and encodes the whole. ReadReplayLink undoes these steps and rebuilds journal text for
 * ParseJournal. Writer and reader must use the streams in the same order and update the foresight
 * alike, so a change on one side needs its match on the other.
 */
#include "app/ReplayLink.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "app/Base64Url.h"
#include "app/ByteStream.h"
#include "app/ContextCoder.h"
#include "app/Fnv1a.h"
#include "app/UserText.h"
#include "shell/SceneNames.h"

namespace orchard::app {

namespace {

constexpr std::string_view kFragment = "#replay=";
// This byte stands ahead of the compressed parts, so a reader can refuse another form before
// expanding anything.
constexpr char kFormat = 1;
constexpr int kFinestGrid = 4;                      // positions on a sixteenth of a pixel keep their steps
constexpr std::int64_t kFarthestSteps = 1ll << 40;  // beyond, a position is sent as its float
constexpr auto kFarthest = static_cast<double>(kFarthestSteps);
constexpr std::size_t kLongestText = 256;  // a version, a scene name or a frame rate
// The limit handed to Expand, 67108864, so a short link cannot unfold into an unbounded amount of
// data.
constexpr std::size_t kLargestForm = 64u << 20;
// A kind byte has four high bits for the pointer, stored plus one: pointers 0 to 14 become 1 to
// 15, and 0 is left to say that the number follows in kOther.
constexpr int kPointersInKind = 15;
using Kind = InputCommand::Kind;

bool IsPointer(Kind kind) { return kind == Kind::Down || kind == Kind::Drag || kind == Kind::Up; }

// The check of the parts, each with its length, so that no byte moves from one to the next unseen.
std::uint32_t Check(const std::vector<std::string>& parts) {
  ByteWriter all;
  for (const std::string& part : parts) all.Text(part);
  return static_cast<std::uint32_t>(Fnv1a64(all.Written()));
}

// Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
std::string FourBytes(std::uint32_t bits) {
  return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
          static_cast<char>(bits >> 24)};
}

std::optional<std::uint32_t> ReadFourBytes(ByteReader& in) {
  const std::optional<std::string_view> bytes = in.Bytes(4);
  if (!bytes) return std::nullopt;
  std::uint32_t bits = 0;
  // The cast to an unsigned byte keeps a char of 0x80 or more from spreading its sign over the
  // higher bits.
  for (std::size_t i = 4; i-- > 0;) bits = (bits << 8) | static_cast<std::uint8_t>((*bytes)[i]);
  return bits;
}

std::string FloatBytes(float value) { return FourBytes(std::bit_cast<std::uint32_t>(value)); }
// A short read yields 0 here and is not reported at once; ReadCommands checks every stream for
// failure after its loop.
float ReadFloat(ByteReader& in) { return std::bit_cast<float>(ReadFourBytes(in).value_or(0)); }

// The position in grid steps, when it lies on the grid (a negative zero does not).
std::optional<std::int64_t> GridSteps(float value, int grid) {
  // ldexp multiplies by 2 to the power `grid`: 10.25 on grid 2 is 41 steps, but on grid 1 it is
  // 20.5, which is not whole and gives none.
  const double steps = std::ldexp(static_cast<double>(value), grid);
  // The comparison is negated so that NaN is refused too. Negative zero would come back as plain
  // zero, so it has to travel as its float.
  if (!(std::fabs(steps) < kFarthest) || steps != std::floor(steps) || (value == 0 && std::signbit(value)))
    return std::nullopt;
  return static_cast<std::int64_t>(steps);
}

// The coarsest grid every position on the finest grid lies on.
int GridOf(const std::vector<InputCommand>& commands) {
  int grid = 0;
  for (const InputCommand& c : commands)
    if (IsPointer(c.kind))
      for (const float v : {c.x, c.y})
        while (grid < kFinestGrid && GridSteps(v, kFinestGrid) && !GridSteps(v, grid)) ++grid;
  return grid;
}

// Where the next position of each pointer is foreseen, in grid steps; both ends keep it alike.
class PointerForesight {
 public:
  struct Axis {
    std::int64_t at = 0, step = 0;
  };

  std::int64_t Foresee(Kind kind, int pointer, int axis) const {
    const auto it = pointers_.find(pointer);
    // A press, or a pointer not seen before, is foreseen at the last position of any pointer.
    if (kind == Kind::Down || it == pointers_.end()) return last_[static_cast<std::size_t>(axis)];
    const Axis& a = it->second[static_cast<std::size_t>(axis)];
    // A drag is expected to repeat its last step and a lift to stay put: after a drag from 100 to
    // 110, the next drag is foreseen at 120 and the lift at 110.
    return kind == Kind::Drag ? a.at + a.step : a.at;
  }

  void Saw(Kind kind, int pointer, const std::array<std::int64_t, 2>& at) {
    const auto [it, isNew] = pointers_.try_emplace(pointer);
    auto& axes = it->second;
    for (std::size_t i = 0; i < 2; ++i) {
      // Without an earlier position there is no step to measure, so a press and a newly seen
      // pointer start at 0.
      axes[i].step = kind == Kind::Drag && !isNew ? at[i] - axes[i].at : 0;
      axes[i].at = at[i];
      last_[i] = at[i];
    }
    // Forgetting a lifted pointer lets its number start afresh; last_ survives for the next press.
    if (kind == Kind::Up) pointers_.erase(pointer);
  }

 private:
  std::map<int, std::array<Axis, 2>> pointers_;
  std::array<std::int64_t, 2> last_{};
};

// The steps a float off the grid stands at for what follows: its nearest, held in range.
std::int64_t NearestSteps(float value, int grid) {
  const double steps = std::ldexp(static_cast<double>(value), grid);
  // NaN and infinity become 0 and the rest is clamped before the cast, because converting a double
  // outside the integer's range is undefined.
  return std::isfinite(steps) ? static_cast<std::int64_t>(std::clamp(std::round(steps), -kFarthest, kFarthest)) : 0;
}

// The commands' streams, each of like numbers, for the coder's odds to settle on: a
// press's position and the frames before it are far from the last, a drag's and the
// frames between them near.
enum Stream : std::size_t { kKinds, kFrames, kGaps, kPressX, kPressY, kMoveX, kMoveY, kOther, kStreams };
using Writers = std::array<ByteWriter, kStreams>;
using Readers = std::array<ByteReader, kStreams>;

// What a game journal holds: pointers and the screen's size, safe area and density.
bool IsScreenOrPointer(Kind kind) {
  return IsPointer(kind) || kind == Kind::Size || kind == Kind::Insets || kind == Kind::Density;
}

Stream FramesStream(Kind kind) { return kind == Kind::Down ? kGaps : kFrames; }
Stream AxisStream(Kind kind, int axis) {
  return kind == Kind::Down ? (axis == 0 ? kPressX : kPressY) : (axis == 0 ? kMoveX : kMoveY);
}

void WritePosition(Writers& out, const InputCommand& c, int grid, PointerForesight& foresight) {
  std::array<std::int64_t, 2> at{};
  for (int axis = 0; axis < 2; ++axis) {
    const float v = axis == 0 ? c.x : c.y;
    const std::optional<std::int64_t> steps = GridSteps(v, grid);
    ByteWriter& stream = out[AxisStream(c.kind, axis)];
    if (steps) {
      // The low bit tells the two forms apart: 0 for a difference in steps, 1 for a float in
      // kOther. Foreseen 120 and found 118 gives -2, zigzag 3, written as 6.
      stream.VarInt(ZigZag(*steps - foresight.Foresee(c.kind, c.pointer, axis)) << 1);
    } else {
      stream.VarInt(1);
      out[kOther].Bytes(FloatBytes(v));
    }
    // An off-grid value still updates the foresight, by the same NearestSteps the reader applies
    // to the float it receives, so both sides keep the same state.
    at[static_cast<std::size_t>(axis)] = steps ? *steps : NearestSteps(v, grid);
  }
  foresight.Saw(c.kind, c.pointer, at);
}

// False for a position no link of ours holds (off every grid of ours).
bool ReadPosition(Readers& in, int grid, InputCommand& c, PointerForesight& foresight) {
  std::array<std::int64_t, 2> at{};
  for (int axis = 0; axis < 2; ++axis) {
    const std::uint64_t code = in[AxisStream(c.kind, axis)].VarInt().value_or(0);
    std::int64_t& steps = at[static_cast<std::size_t>(axis)];
    float v = 0;
    if (code & 1) {
      v = ReadFloat(in[kOther]);
      steps = NearestSteps(v, grid);
    } else {
      const std::int64_t distance = UnZigZag(code >> 1);
      // A position is within kFarthestSteps and a step within twice that, so a guess stays within
      // three times and an honest difference within four. Testing before the addition keeps a wild
      // value from overflowing it.
      if (distance > 4 * kFarthestSteps || distance < -4 * kFarthestSteps) return false;
      steps = distance + foresight.Foresee(c.kind, c.pointer, axis);
      if (steps >= kFarthestSteps || steps <= -kFarthestSteps) return false;
      v = static_cast<float>(std::ldexp(static_cast<double>(steps), -grid));
    }
    (axis == 0 ? c.x : c.y) = v;
  }
  foresight.Saw(c.kind, c.pointer, at);
  return true;
}

Writers WriteCommands(const std::vector<InputCommand>& commands, int grid) {
  Writers out;
  PointerForesight foresight;
  long frame = 0;
  for (const InputCommand& c : commands) {
    const bool shortPointer = c.pointer >= 0 && c.pointer < kPointersInKind;
    // The kind takes the low four bits, so its values must stay below 16; << binds tighter than |,
    // which puts the pointer in the high four.
    out[kKinds].Bytes(
        std::string(1, static_cast<char>(static_cast<int>(c.kind) | (shortPointer ? c.pointer + 1 : 0) << 4)));
    if (!shortPointer) out[kOther].VarInt(ZigZag(c.pointer));
    // Commands must be in frame order, since a step backwards would turn into a huge unsigned
    // number. Frames 10, 10 and 25 are written as 10, 0 and 15.
    out[FramesStream(c.kind)].VarInt(static_cast<std::uint64_t>(c.frame - frame));
    frame = c.frame;
    // kOther is shared by long pointer numbers, sizes, insets, densities and off-grid floats, with
    // nothing to mark which is which. ReadCommands can tell them apart only by reading in this
    // same order.
    if (c.kind == Kind::Size) out[kOther].Bytes(FloatBytes(c.x) + FloatBytes(c.y));
    if (c.kind == Kind::Insets)
      for (const float inset : c.insets) out[kOther].Bytes(FloatBytes(inset));
    if (c.kind == Kind::Density) out[kOther].Bytes(FloatBytes(c.density));
    if (IsPointer(c.kind)) WritePosition(out, c, grid, foresight);
  }
  return out;
}

// The journal lines of `count` commands; none when the streams do not hold them.
std::optional<std::string> ReadCommands(Readers& in, std::uint64_t count, int grid) {
  std::string lines;
  PointerForesight foresight;
  long frame = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    InputCommand c;
    // The unsigned cast matters from pointer 7 up, whose stored 8 sets the top bit and would
    // otherwise shift down as a negative number.
    const auto kind = static_cast<std::uint8_t>(in[kKinds].Bytes(1).value_or("\x0f")[0]);
    c.kind = static_cast<Kind>(kind & 15);
    if (!IsScreenOrPointer(c.kind)) return std::nullopt;
    c.pointer = kind >> 4 ? (kind >> 4) - 1 : static_cast<int>(UnZigZag(in[kOther].VarInt().value_or(0)));
    const std::uint64_t delta = in[FramesStream(c.kind)].VarInt().value_or(0);
    // Compared with the room left in a long, so that adding the delta cannot overflow.
    if (delta > static_cast<std::uint64_t>(std::numeric_limits<long>::max() - frame)) return std::nullopt;
    c.frame = frame += static_cast<long>(delta);
    if (c.kind == Kind::Size) {
      c.x = ReadFloat(in[kOther]);
      c.y = ReadFloat(in[kOther]);
    }
    if (c.kind == Kind::Insets)
      for (float& inset : c.insets) inset = ReadFloat(in[kOther]);
    if (c.kind == Kind::Density) c.density = ReadFloat(in[kOther]);
    if (IsPointer(c.kind) && !ReadPosition(in, grid, c, foresight)) return std::nullopt;
    lines += JournalLine(c);
  }
  // Failed reads were taken as zeros above, so this is where they are caught. Leftover bytes are
  // refused as well: the commands must use up each stream exactly.
  for (const ByteReader& stream : in)
    if (stream.Failed() || !stream.AtEnd()) return std::nullopt;
  return lines;
}

}  // namespace

std::string ReplayLink(std::string_view base, const Journal& journal, std::int32_t score, std::string& error) {
  const std::vector<InputCommand>& commands = journal.script.commands;
  for (const InputCommand& c : commands)
    if (!IsScreenOrPointer(c.kind)) {
      error =
          "line " + std::to_string(c.line) + " of the journal is a click or a key, which a game journal never holds";
      return "";
    }
  const JournalHeader& h = journal.header;
  // One grid serves the whole journal, so it has to be known before the first position is written.
  const int grid = GridOf(commands);
  const Writers streams = WriteCommands(commands, grid);
  ByteWriter form;
  form.Text(h.version);
  form.VarInt(h.seed);
  form.Text(h.scene);
  form.Text(ShortestText(h.fps));
  form.VarInt(static_cast<std::uint64_t>(h.width));
  form.VarInt(static_cast<std::uint64_t>(h.height));
  form.VarInt(static_cast<std::uint64_t>(journal.frames));
  form.VarInt(ZigZag(score));
  form.VarInt(commands.size());
  form.VarInt(static_cast<std::uint64_t>(grid));
  std::vector<std::string> parts{form.Written()};
  for (const ByteWriter& stream : streams) parts.push_back(stream.Written());
  // The check is computed before it is appended, so it covers the header and all streams but not
  // itself.
  parts.push_back(FourBytes(Check(parts)));
  // A fragment already on the base is cut off: "page#top" becomes "page#replay=...". Without a
  // '#', find returns npos and the whole base is kept.
  const std::string page(base.substr(0, base.find('#')));
  return page + std::string(kFragment) + Base64Url(std::string(1, kFormat) + Compress(parts));
}

bool IsReplayLink(std::string_view text) { return text.find(kFragment) != std::string_view::npos; }

std::string ReadReplayLink(std::string_view link, LinkedGame& game) {
  // Text without the marker is tried as a bare payload.
  if (const std::size_t fragment = link.find(kFragment); fragment != std::string_view::npos)
    link.remove_prefix(fragment + kFragment.size());
  const std::string damaged = "the replay link does not decode: it was cut short or changed on its way";
  const std::optional<std::string> payload = FromBase64Url(link);
  if (!payload || payload->empty()) return damaged;
  if ((*payload)[0] != kFormat)
    return "the replay link is of form " + std::to_string(static_cast<std::uint8_t>((*payload)[0])) +
           ", which this version does not read";
  std::optional<std::vector<std::string>> parts = Expand(std::string_view(*payload).substr(1), kLargestForm);
  // One header, the eight streams and the check make ten parts.
  if (!parts || parts->size() != kStreams + 2) return damaged;
  ByteReader checkIn(parts->back());
  parts->pop_back();
  if (ReadFourBytes(checkIn) != Check(*parts)) return damaged;

  ByteReader in(parts->front());
  JournalHeader h;
  h.version = in.Text(kLongestText).value_or("");
  h.seed = in.VarInt().value_or(0);
  h.scene = in.Text(kLongestText).value_or("");
  const std::string fps = in.Text(kLongestText).value_or("");
  const std::uint64_t width = in.VarInt().value_or(0), height = in.VarInt().value_or(0);
  const std::uint64_t frames = in.VarInt().value_or(0);
  // Set before the checks below, so `game` counts only when the returned text is empty.
  game.claimedScore = static_cast<std::int32_t>(UnZigZag(in.VarInt().value_or(0)));
  const std::uint64_t count = in.VarInt().value_or(0);
  const std::uint64_t grid = in.VarInt().value_or(0);
  // The header's reads fall back to defaults and are judged here together, before the casts to int
  // and long. Each command has one byte in kKinds, so `count` must equal that part's size, which
  // also bounds the loop in ReadCommands.
  if (in.Failed() || !in.AtEnd() || grid > kFinestGrid || !ReadNumber(fps, h.fps) || width > kLargestSide ||
      height > kLargestSide || frames > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) ||
      count != (*parts)[1 + kKinds].size())
    return damaged;
  h.width = static_cast<int>(width);
  h.height = static_cast<int>(height);
  Readers streams;
  // Part 0 is the header, so stream s is part s + 1. Reordering the Stream enum would therefore
  // change the link's form.
  for (std::size_t s = 0; s < kStreams; ++s) streams[s] = ByteReader((*parts)[1 + s]);
  const std::optional<std::string> lines = ReadCommands(streams, count, static_cast<int>(grid));
  if (!lines) return damaged;
  // Read back as any journal is, so a link holds no game a journal file could not.
  game.journal = ParseJournal(JournalHeaderLine(h) + *lines + JournalPlayedLine(static_cast<long>(frames)));
  return game.journal.error.empty() ? "" : damaged;
}

// The version must match exactly and is tested first, so a game from another version is reported
// as such even if its scene is unknown here.
std::string ReplayProblem(const Journal& journal, const std::string& what, std::string_view version) {
  if (journal.header.version != version)
    return what + " was written by version " + Quoted(journal.header.version) +
           ", which may play it differently from this version " + std::string(version);
  if (!scenes::IsModeScene(journal.header.scene)) return what + " holds no game";
  return "";
}

// Only equality verifies: a claim of 1200 fails when the game reaches 1300, just as it does at
// 1100.
ReplayVerdict JudgeReplay(std::int32_t claimed, std::int32_t reached) {
  if (claimed == reached)
    return {true, "Verified: the replay reaches the score of " + std::to_string(claimed) + " its link claims"};
  return {false, "Not verified: the link claims a score of " + std::to_string(claimed) + ", but its game reaches " +
                     std::to_string(reached)};
}

}  // namespace orchard::app
