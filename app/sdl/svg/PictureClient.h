#pragma once
// The window's side of its picture process (app/sdl/svg/PictureServer.cpp): the drawing of
// app/sdl/svg/SvgDrawing.h, asked of a process that is started at the first request, and
// started again when it has ended itself (it does after a while without one) or was lost.
// Documents are numbered here and their texts kept, so that a new process parses again
// what the last one had. Waits for the process only where a call says so.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>

#include "app/Modules.h"
#include "app/sdl/svg/PictureProtocol.h"
#include "app/sdl/svg/SvgDrawing.h"

namespace orchard::app {

// The picture process as a module is found and its build judged (app/Modules.h).
inline constexpr ModuleFile kPictureProcess{picture_protocol::kServerFile, "the picture process", "",
                                            "reinstall the game"};

class PictureClient {
 public:
  // A document as this side keeps it.
  struct Document {
    std::uint32_t id;
    std::string text;
    std::uint64_t parsedBy = 0;  // the process that has it, by its number
  };

  // `server`: the process's file, or the problem of finding it.
  explicit PictureClient(FoundModule server);
  PictureClient(const PictureClient&) = delete;
  PictureClient& operator=(const PictureClient&) = delete;
  // Waits for a process being started, and for the running one to end.
  ~PictureClient();

  // Whether a request goes through without waiting (or fails at once); with `start`, starts
  // the process in the background when there is none.
  bool Ready(bool start);
  // Whether there is a drawing to ask: the first call starts the process, waiting for it. A
  // process that cannot be started, or has no drawing, is said once on stderr (by itself,
  // for the drawing) and not tried again.
  bool Usable();

  // As SvgDrawing's functions; each starts the process again if need be.
  Document* Parse(std::string_view text, std::string* whyNot);
  void Release(Document* document);
  DrawnPixels Draw(Document& document, const std::string& name, const RasterPlacement& at);
  int TurnSymmetry(Document& document, const std::string& name);
  std::string WritePng(const unsigned char* pixels, int width, int height, int stride, const std::string& file);

 private:
  struct Process {
    pid_t pid = -1;
    int socket = -1;
    bool drawing = false;
  };
  static Process Start(const std::filesystem::path& server, std::string* problem);

  bool Up();
  void Settle();
  void Started();
  bool Running();
  void Lost();
  bool Send(picture_protocol::Request request, std::uint32_t document, std::string_view payload = {});
  bool ParseIn(Document& document, std::string* whyNot);
  bool Present(Document& document);

  const std::filesystem::path server_;
  Process process_;
  std::future<Process> starting_;
  std::string problem_;
  bool failed_ = false;
  std::uint64_t generation_ = 0;
  std::uint32_t lastDocument_ = 0;
};

}  // namespace orchard::app
