#pragma once
// A small compressor of our own, the same in the native and the browser build: each byte
// is coded bit by bit with a binary arithmetic coder, each bit's odds learnt as it goes
// from the bits before it in the byte and from the byte before. It suits short, regular
// binary records (the replay link's), where it needs no table sent along. Bytes come in
// parts, each of like bytes (one field of many records): each part's odds are its own.
//
// The compressed form: the number of parts and their lengths as varints
// (app/ByteStream.h), then the coded bits. It holds no check of its own: damaged input
// expands to other bytes, which the reader of those bytes must catch.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::app {

std::string Compress(const std::vector<std::string>& parts);
// None when the compressed form is cut short of its lengths or names more than `longest` bytes.
std::optional<std::vector<std::string>> Expand(std::string_view compressed, std::size_t longest);

}  // namespace orchard::app
