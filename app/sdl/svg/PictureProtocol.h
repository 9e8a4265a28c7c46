#pragma once
// What the window and its picture process (orchard-pictures, app/sdl/svg/PictureServer.cpp)
// say to each other over the socket pair between them. The process first says its Hello;
// the window, if that is its own build, says Go, and the process then loads the picture
// module and says whether it has it (a bool). Both being of one build, values go in this
// machine's own layout. Every request starts with a RequestHead, its `length` bytes follow:
//   Parse     the SVG text                    -> ParseReply, then its `whyLength` bytes
//   Release   nothing                         -> nothing
//   Draw      a RasterPlacement, the name     -> DrawReply, then boxWidth x boxHeight pixels
//   Symmetry  the name                        -> an int32
//   WritePng  a PngHead, the file, the pixels -> a uint32 length, then why not ("" written)
// Pixels go as rows of ARGB, 4 bytes a pixel, no gap between rows.

#include <cstddef>
#include <cstdint>

namespace orchard::app::picture_protocol {

inline constexpr const char* kServerFile = "orchard-pictures";

enum class Request : std::uint8_t { Parse = 'P', Release = 'R', Draw = 'D', Symmetry = 'S', WritePng = 'W' };

struct RequestHead {
  Request request;
  std::uint32_t document;  // the window's number for it
  std::uint64_t length;
};

struct Hello {
  char build[64];  // NUL-terminated
};
inline constexpr char kGo = 'G';

struct ParseReply {
  bool parsed;
  std::uint32_t whyLength;
};

struct DrawReply {
  bool drawn;  // false: out of memory
  bool opaque;
};

struct PngHead {
  std::int32_t width, height;
  std::uint32_t fileLength;
};

// Each false when the other side has gone (or an error other than an interruption).
bool SendAll(int socket, const void* data, std::size_t size);
bool ReceiveAll(int socket, void* data, std::size_t size);

}  // namespace orchard::app::picture_protocol
