#pragma once
// Bytes as URL-safe base64 (A-Z a-z 0-9 - _, no padding): text that a link's fragment
// carries as it is, in any browser and any chat program's link finder.

#include <optional>
#include <string>
#include <string_view>

namespace orchard::app {

std::string Base64Url(std::string_view bytes);
// None for a character outside the alphabet or a length no bytes encode to.
std::optional<std::string> FromBase64Url(std::string_view text);

}  // namespace orchard::app
