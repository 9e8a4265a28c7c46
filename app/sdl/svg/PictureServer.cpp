// orchard-pictures: the window's pictures drawn in a process of their own, so that the
// window never maps librsvg, cairo and the libraries under them (app/sdl/svg/DrawingServed.cpp
// starts it). It says its build, loads the picture module as the window would have
// (app/Modules.h), then answers the requests on its standard input and output, a socket to
// the window (app/sdl/svg/PictureProtocol.h), until the window closes it or none has come
// for a while: the window starts it again for the next picture it has not on disk.

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "BuildIdentity.h"
#include "app/sdl/svg/PictureProtocol.h"
#include "app/sdl/svg/SvgDrawing.h"

namespace {

using namespace orchard::app;
using namespace orchard::app::picture_protocol;

constexpr int kIdleMilliseconds = 10'000;
constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 32;  // a screenshot of 16384 x 16384 pixels fits
constexpr int kIn = STDIN_FILENO, kOut = STDOUT_FILENO;

class Server {
 public:
  explicit Server(const SvgDrawing& drawing) : drawing_(drawing) {}
  ~Server() {
    for (const auto& [id, document] : documents_) drawing_.release(document);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // False once the window has gone or spoke out of turn.
  bool Answer(const RequestHead& head) {
    if (head.length > kMostBytes) return false;
    std::string payload(head.length, '\0');
    if (!ReceiveAll(kIn, payload.data(), payload.size())) return false;
    switch (head.request) {
      case Request::Parse:
        return Parse(head.document, payload);
      case Request::Release:
        return Release(head.document);
      case Request::Draw:
        return Draw(head.document, payload);
      case Request::Symmetry:
        return Symmetry(head.document, payload);
      case Request::WritePng:
        return WritePng(payload);
    }
    return false;
  }

 private:
  bool Parse(std::uint32_t id, const std::string& text) {
    std::string why;
    SvgDocument* document = drawing_.parse(text, &why);
    if (document) {
      Release(id);
      documents_[id] = document;
    }
    const ParseReply reply{document != nullptr, static_cast<std::uint32_t>(why.size())};
    return SendAll(kOut, &reply, sizeof reply) && SendAll(kOut, why.data(), why.size());
  }

  bool Release(std::uint32_t id) {
    if (const auto found = documents_.find(id); found != documents_.end()) {
      drawing_.release(found->second);
      documents_.erase(found);
    }
    return true;
  }

  SvgDocument* Find(std::uint32_t id) const {
    const auto found = documents_.find(id);
    return found == documents_.end() ? nullptr : found->second;
  }

  bool Draw(std::uint32_t id, const std::string& payload) {
    RasterPlacement at{0, 0};
    SvgDocument* document = Find(id);
    if (!document || payload.size() < sizeof at) return false;
    std::memcpy(&at, payload.data(), sizeof at);
    const std::string name = payload.substr(sizeof at);
    const DrawnPixels drawn = drawing_.draw(*document, name, at);
    const DrawReply reply{drawn.data != nullptr, drawn.opaque};
    if (!SendAll(kOut, &reply, sizeof reply)) return false;
    const auto row = static_cast<std::size_t>(at.boxWidth) * 4;
    for (int y = 0; drawn.data && y < at.boxHeight; ++y)
      if (!SendAll(kOut, drawn.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.stride), row))
        return false;
    return true;
  }

  bool Symmetry(std::uint32_t id, const std::string& name) {
    SvgDocument* document = Find(id);
    const std::int32_t symmetry = document ? drawing_.turnSymmetry(*document, name) : 1;
    return SendAll(kOut, &symmetry, sizeof symmetry);
  }

  bool WritePng(const std::string& payload) {
    PngHead head{};
    if (payload.size() < sizeof head) return false;
    std::memcpy(&head, payload.data(), sizeof head);
    const std::size_t pixels = static_cast<std::size_t>(head.width) * static_cast<std::size_t>(head.height) * 4;
    if (head.width < 0 || head.height < 0 || payload.size() != sizeof head + head.fileLength + pixels) return false;
    const std::string file = payload.substr(sizeof head, head.fileLength);
    const auto* data = reinterpret_cast<const unsigned char*>(payload.data() + sizeof head + head.fileLength);
    const std::string why = drawing_.writePng(data, head.width, head.height, head.width * 4, file);
    const auto length = static_cast<std::uint32_t>(why.size());
    return SendAll(kOut, &length, sizeof length) && SendAll(kOut, why.data(), why.size());
  }

  const SvgDrawing& drawing_;
  std::unordered_map<std::uint32_t, SvgDocument*> documents_;
};

bool RequestWithin(int milliseconds) {
  pollfd in{kIn, POLLIN, 0};
  return ::poll(&in, 1, milliseconds) > 0;
}

}  // namespace

int main() {
  struct stat in {};
  if (::fstat(kIn, &in) != 0 || !S_ISSOCK(in.st_mode)) {
    std::fprintf(stderr,
                 "orchard-pictures: draws the pictures of the game's window, which starts it; not to be run by hand\n");
    return 2;
  }
  Hello hello{};
  std::strncpy(hello.build, ORCHARD_BUILD_ID, sizeof hello.build - 1);
  char go = 0;
  if (!SendAll(kOut, &hello, sizeof hello) || !ReceiveAll(kIn, &go, 1) || go != kGo) return 1;
  // Without its module, the process says why on stderr, and the window draws nothing.
  const SvgDrawing* drawing = Drawing();
  const bool drawn = drawing != nullptr;
  if (!SendAll(kOut, &drawn, sizeof drawn) || !drawing) return 1;
  Server server(*drawing);
  RequestHead head{};
  while (RequestWithin(kIdleMilliseconds) && ReceiveAll(kIn, &head, sizeof head) && server.Answer(head)) {
  }
  return 0;
}
