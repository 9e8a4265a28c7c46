/*
 * Draws one small SVG through a PictureClient, which hands the work to a separate process, and
 * holds the result against the drawing code linked into the test. Both sides parse the same text,
 * and their pixels are copied into plain vectors so they can be compared byte for byte. The
 * restart test finds the client's process through /proc, kills it and draws again with the same
 * document handle. The last test gives the client no command to run.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sdl/svg/PictureClient.h"
#include "app/sdl/svg/SvgDrawing.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::PictureClient;
using orchard::app::RasterPlacement;

// A picture with an edge, a soft part and a turn symmetry of four.
constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <rect x="5" y="5" width="30" height="30" fill="#c04020"/>
  <circle cx="20" cy="20" r="9" fill="#2040c0" fill-opacity="0.5"/></svg>)";

// Copies boxWidth * 4 bytes from each row and steps by stride, so padding at a row's end never
// enters the comparison. Null data gives an empty vector.
std::vector<unsigned char> Pixels(const orchard::app::DrawnPixels& drawn, const RasterPlacement& at) {
  std::vector<unsigned char> rows;
  for (int y = 0; drawn.data && y < at.boxHeight; ++y)
    rows.insert(rows.end(), drawn.data + y * drawn.stride, drawn.data + y * drawn.stride + at.boxWidth * 4);
  return rows;
}

// The processes this one started, from every thread.
std::vector<pid_t> Children() {
  // Linux lists children per thread, under the one that started them, so each task's list is read.
  std::vector<pid_t> children;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "children");
    for (pid_t child; in >> child;) children.push_back(child);
  }
  return children;
}

TEST(PictureClient, DrawsWhatTheLinkedDrawingDraws) {
  PictureClient client({ORCHARD_PICTURE_PROCESS, ""});
  ASSERT_TRUE(client.Usable());
  const orchard::app::SvgDrawing& linked = *orchard::app::Drawing();
  std::string why;
  orchard::app::SvgDocument* reference = linked.parse(kPicture, &why);
  ASSERT_NE(reference, nullptr) << why;
  PictureClient::Document* document = client.Parse(kPicture, &why);
  ASSERT_NE(document, nullptr) << why;
  for (const RasterPlacement& at : {RasterPlacement{40, 40}, RasterPlacement{57, 31, 0.4, 70, 70}}) {
    const auto drawn = client.Draw(*document, "square", at);
    EXPECT_EQ(Pixels(drawn, at), Pixels(linked.draw(*reference, "square", at), at));
    // The rect spans 5 to 35 of 40, which leaves a clear margin around it.
    EXPECT_FALSE(drawn.opaque);
  }
  EXPECT_EQ(client.TurnSymmetry(*document, "square"), linked.turnSymmetry(*reference, "square"));
  EXPECT_EQ(client.Parse("<svg", &why), nullptr);
  EXPECT_FALSE(why.empty());
  // Each document goes back to the side that parsed it.
  client.Release(document);
  linked.release(reference);
}

// The process ends itself when idle and may be lost: the next request starts another,
// which is given the documents again.
TEST(PictureClient, AProcessThatEndedIsStartedAgainWithTheDocuments) {
  PictureClient client({ORCHARD_PICTURE_PROCESS, ""});
  std::string why;
  PictureClient::Document* document = client.Parse(kPicture, &why);
  ASSERT_NE(document, nullptr) << why;
  const RasterPlacement at{40, 40};
  const std::vector<unsigned char> first = Pixels(client.Draw(*document, "square", at), at);
  const std::vector<pid_t> before = Children();
  // Exactly one child, so the pid killed below can only be the client's.
  ASSERT_EQ(before.size(), 1u);
  ::kill(before[0], SIGKILL);
  // Polls for at most 200 * 5 ms, about a second.
  for (int i = 0; i < 200 && client.Ready(false); ++i) ::usleep(5000);  // until it is seen gone
  EXPECT_EQ(Pixels(client.Draw(*document, "square", at), at), first);
  const std::vector<pid_t> after = Children();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0], before[0]);
  client.Release(document);
}

TEST(PictureClient, WithoutItsProcessDrawsNothing) {
  PictureClient client({{}, "cannot find the picture process: looked for nowhere"});
  EXPECT_FALSE(client.Usable());
  std::string why;
  EXPECT_EQ(client.Parse(kPicture, &why), nullptr);
}

}  // namespace
