// Reading an image file into a screen design: the whole file as a data URL (RFC 2397) in Base64
// form, with the file's own media type. The content is not checked: a file that is no picture
// is stored all the same and simply draws nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvarelo {

// "data:" + mediaType + ";base64," + the bytes in Base64.
std::string dataUrl(std::string_view mediaType, std::string_view bytes);

// The media type of a file, judged by its name and its first bytes; "application/octet-stream"
// when neither tells.
std::string mediaTypeOfFile(const std::string& path);

// The file read whole as a data URL; nothing when it cannot be read. Safe to call off the
// user-interface thread.
std::optional<std::string> readFileAsDataUrl(const std::string& path);

}  // namespace kvarelo
