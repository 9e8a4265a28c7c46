/*
 * Requests travel over one socket pair to a child process, strictly one at a time: each public
 * call first makes sure a process is up, sends a head and payload, then reads the whole reply. Up,
 * Settle and Started bring a process in and number it through generation_; Lost takes it out and
 * is the answer to every broken exchange, since a half-read reply would be taken for the next
 * one's. failed_ is final: once set, no further start is tried. Nothing locks, so calls must not
 * overlap; only Start runs on another thread, through Ready.
 */
#include "app/sdl/svg/PictureClient.h"

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "engine/Quoted.h"

extern char** environ;

namespace orchard::app {

namespace protocol = picture_protocol;

PictureClient::PictureClient(FoundModule server)
    : server_(std::move(server.file)), problem_(std::move(server.problem)) {}

PictureClient::~PictureClient() {
  // A start still under way writes problem_, which is destroyed before starting_, so it is waited
  // for here; settling also puts its process where Lost can reap it.
  if (starting_.valid()) Settle();
  Lost();  // the process ends as its socket closes
}

PictureClient::Process PictureClient::Start(const std::filesystem::path& server, std::string* problem) {
  if (server.empty()) return {};  // the problem is the finding's
  const std::string path = server.string();
  const std::string cannot = std::string("cannot start ") + kPictureProcess.what + " " + engine::Quoted(path) + ": ";
  int ends[2];
  // Close-on-exec keeps both original ends out of the child, which has only the copies made on its
  // standard input and output. Were it to hold our end as well, closing ours would never look like
  // an end to it.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    *problem = cannot + std::strerror(errno);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  Process process;
  const int failed = ::posix_spawn(&process.pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  protocol::Hello hello{};
  bool drawing = false;  // if not, the process said why
  if (failed != 0 || !protocol::ReceiveAll(ends[0], &hello, sizeof hello)) {
    *problem = cannot + (failed ? std::strerror(failed) : "it ended before it said its build");
  } else {
    // The build arrives as raw bytes, so the terminator is set here before it is read as a string.
    hello.build[sizeof hello.build - 1] = '\0';
    *problem = BuildProblem(kPictureProcess, server, hello.build);
    if (problem->empty() &&
        !(protocol::SendAll(ends[0], &protocol::kGo, 1) && protocol::ReceiveAll(ends[0], &drawing, sizeof drawing)))
      *problem = cannot + "it ended before it said whether it draws";
  }
  if (!problem->empty()) {
    ::close(ends[0]);  // it ends at that
    // Only a spawn that succeeded left a child to reap.
    if (failed == 0) ::waitpid(process.pid, nullptr, 0);
    return {};
  }
  process.socket = ends[0];
  process.drawing = drawing;
  return process;
}

bool PictureClient::Ready(bool start) {
  if (starting_.valid()) {
    // A zero wait only asks whether the start is done, so Settle's get() cannot block here.
    if (starting_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Settle();
  }
  // A failed client counts as ready because its requests return at once.
  if (failed_ || Running()) return true;
  // The thread writes problem_ through the pointer, so it must not be touched until Settle has
  // taken the result.
  if (start) starting_ = std::async(std::launch::async, Start, server_, &problem_);
  return false;
}

bool PictureClient::Usable() {
  if (generation_ == 0 && !failed_) Up();  // never started yet
  return !failed_;
}

bool PictureClient::Up() {
  if (starting_.valid()) Settle();
  if (!failed_ && !Running()) {
    process_ = Start(server_, &problem_);
    Started();
  }
  return !failed_;
}

void PictureClient::Settle() {
  // get() leaves starting_ invalid, which is how the other methods know no start is pending.
  process_ = starting_.get();
  Started();
}

void PictureClient::Started() {
  if (process_.socket < 0) {
    failed_ = true;
    std::fprintf(stderr, "orchard: %s\n", problem_.c_str());
    return;
  }
  // Numbers begin at 1, so a document's initial parsedBy of 0 matches no process.
  ++generation_;
  if (!process_.drawing) {  // it ends, having said why
    Lost();
    failed_ = true;
  }
}

bool PictureClient::Running() {
  if (process_.socket < 0) return false;
  // Nothing comes unasked: anything to read is the process's end.
  pollfd end{process_.socket, POLLIN, 0};
  if (::poll(&end, 1, 0) == 0) return true;
  Lost();
  return false;
}

// The socket is closed before the wait, because its closing is what makes the process end. The
// reset to -1 makes a second call harmless.
void PictureClient::Lost() {
  if (process_.socket >= 0) ::close(process_.socket);
  if (process_.pid > 0) ::waitpid(process_.pid, nullptr, 0);
  process_ = {};
}

bool PictureClient::Send(protocol::Request request, std::uint32_t document, std::string_view payload) {
  const protocol::RequestHead head{request, document, payload.size()};
  return protocol::SendAll(process_.socket, &head, sizeof head) &&
         protocol::SendAll(process_.socket, payload.data(), payload.size());
}

bool PictureClient::ParseIn(Document& document, std::string* whyNot) {
  protocol::ParseReply reply{};
  std::string why;
  // The order matters: whyLength is known only once the reply is in, and the string must have that
  // size before its bytes are read.
  const bool answered = Send(protocol::Request::Parse, document.id, document.text) &&
                        protocol::ReceiveAll(process_.socket, &reply, sizeof reply) &&
                        (why.resize(reply.whyLength), protocol::ReceiveAll(process_.socket, why.data(), why.size()));
  if (!answered) {
    Lost();
    if (whyNot) *whyNot = "the picture process ended";
    return false;
  }
  if (reply.parsed) document.parsedBy = generation_;
  if (!reply.parsed && whyNot) *whyNot = why;
  return reply.parsed;
}

// A document parsed by process 1 has parsedBy 1; if that process ended when idle, Up starts number
// 2, the numbers differ, and the kept text is sent again.
bool PictureClient::Present(Document& document) {
  if (!Up()) return false;
  return document.parsedBy == generation_ || ParseIn(document, nullptr);
}

PictureClient::Document* PictureClient::Parse(std::string_view text, std::string* whyNot) {
  auto document = std::make_unique<Document>(Document{++lastDocument_, std::string(text)});
  if (!Up()) {
    if (whyNot) *whyNot = "no picture process";
    return nullptr;
  }
  return ParseIn(*document, whyNot) ? document.release() : nullptr;
}

void PictureClient::Release(Document* document) {
  // A document of an earlier process went with it, so there is nothing to tell the present one.
  if (document->parsedBy == generation_ && Running()) Send(protocol::Request::Release, document->id);
  delete document;
}

// A process lost in the middle of a request is started again, once, for it.
DrawnPixels PictureClient::Draw(Document& document, const std::string& name, const RasterPlacement& at) {
  std::string payload(sizeof at, '\0');
  std::memcpy(payload.data(), &at, sizeof at);
  payload += name;
  // Four bytes a pixel: a 100 x 50 box is 20000 bytes, which must equal what the server sends.
  const std::size_t size = static_cast<std::size_t>(at.boxWidth) * static_cast<std::size_t>(at.boxHeight) * 4;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Present(document)) return {};
    protocol::DrawReply reply{};
    if (!Send(protocol::Request::Draw, document.id, payload) ||
        !protocol::ReceiveAll(process_.socket, &reply, sizeof reply)) {
      Lost();
      continue;
    }
    // No pixels follow this reply, so the socket stays in step and the process is kept.
    if (!reply.drawn) return {};
    std::shared_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[size]);
    if (!pixels) {
      Lost();  // its pixels would be left to read
      return {};
    }
    if (!protocol::ReceiveAll(process_.socket, pixels.get(), size)) {
      Lost();
      continue;
    }
    return {pixels.get(), at.boxWidth * 4, reply.opaque, pixels};
  }
  return {};
}

int PictureClient::TurnSymmetry(Document& document, const std::string& name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Present(document)) return 1;
    std::int32_t symmetry = 1;
    if (Send(protocol::Request::Symmetry, document.id, name) &&
        protocol::ReceiveAll(process_.socket, &symmetry, sizeof symmetry))
      return symmetry;
    Lost();
  }
  return 1;
}

std::string PictureClient::WritePng(const unsigned char* pixels, int width, int height, int stride,
                                    const std::string& file) {
  if (!Up()) return "no picture process";
  const protocol::PngHead head{width, height, static_cast<std::uint32_t>(file.size())};
  std::string payload(sizeof head, '\0');
  std::memcpy(payload.data(), &head, sizeof head);
  payload += file;
  // Rows are packed without their padding: at width 3 and stride 16, 12 bytes of each row are
  // taken.
  for (int y = 0; y < height; ++y)
    payload.append(reinterpret_cast<const char*>(pixels) + static_cast<std::ptrdiff_t>(y) * stride,
                   static_cast<std::size_t>(width) * 4);
  std::uint32_t length = 0;
  std::string why;
  const bool answered = Send(protocol::Request::WritePng, 0, payload) &&
                        protocol::ReceiveAll(process_.socket, &length, sizeof length) &&
                        (why.resize(length), protocol::ReceiveAll(process_.socket, why.data(), why.size()));
  // An empty string here means the file was written. Unlike Draw, a lost process is not tried
  // again.
  if (answered) return why;
  Lost();
  return "the picture process ended";
}

}  // namespace orchard::app
