// The window's drawing (app/sdl/svg/SvgDrawing.h), done by its picture process,
// orchard-pictures (app/sdl/svg/PictureServer.cpp, reached through
// app/sdl/svg/PictureClient.h): librsvg, cairo and the libraries under them, some 13 MB
// resident, then never enter the window. The process is found as a module is
// (app/Modules.h).

#include "app/Modules.h"
#include "app/sdl/svg/PictureClient.h"
#include "app/sdl/svg/SvgDrawing.h"

namespace orchard::app {

namespace {

// Never destroyed: pictures may let go of their documents as the process exits, and the
// picture process ends when the socket closes with it.
PictureClient& Client() {
  static PictureClient* const client = new PictureClient(FindModule(ThisExecutable(), kPictureProcess));
  return *client;
}

// The client's documents stand for the module's: SvgDocument is never defined here.
PictureClient::Document& Of(SvgDocument& document) { return reinterpret_cast<PictureClient::Document&>(document); }

const SvgDrawing kServed{
    [](std::string_view text, std::string* whyNot) {
      return reinterpret_cast<SvgDocument*>(Client().Parse(text, whyNot));
    },
    [](SvgDocument* document) { Client().Release(&Of(*document)); },
    [](SvgDocument& document, const std::string& name, const RasterPlacement& at) {
      return Client().Draw(Of(document), name, at);
    },
    [](SvgDocument& document, const std::string& name) { return Client().TurnSymmetry(Of(document), name); },
    [](const unsigned char* pixels, int width, int height, int stride, const std::string& file) {
      return Client().WritePng(pixels, width, height, stride, file);
    },
};

}  // namespace

const SvgDrawing* Drawing() { return Client().Usable() ? &kServed : nullptr; }

bool DrawingReady(bool startLoading) { return Client().Ready(startLoading); }

}  // namespace orchard::app
