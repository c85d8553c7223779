/// The scrambled file form: "nz" and a scrambled body. It keeps a save from being edited in passing and is
/// no cipher. The key is the build setting BRASSWARDEN_SCRAMBLE_KEY.
#pragma once

#include <string>
#include <string_view>

namespace bw::enc {

/// The body alone, both ways.
std::string encode(std::string_view text, bool unscramble = false);
std::string decode(std::string_view body);

/// What a scrambled file holds: the mark and the body.
std::string toFileForm(std::string_view text);

/// The plain text of a file in either form.
std::string fromFileForm(std::string bytes);

}  // namespace bw::enc
