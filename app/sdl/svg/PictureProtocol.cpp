/*
 * Loops over send and recv until the whole block has passed, since a stream socket may move only
 * part of it in one call.
 */
#include "app/sdl/svg/PictureProtocol.h"

#include <sys/socket.h>

#include <cerrno>

namespace orchard::app::picture_protocol {

bool SendAll(int socket, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);  // a gone peer is no signal
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    // If 4096 of 10000 bytes went, the next turn offers the remaining 5904.
    bytes += sent, size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReceiveAll(int socket, void* data, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(data);
  while (size > 0) {
    const ssize_t got = ::recv(socket, bytes, size, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the peer's orderly close, even midway through a block.
    if (got <= 0) return false;
    bytes += got, size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace orchard::app::picture_protocol
