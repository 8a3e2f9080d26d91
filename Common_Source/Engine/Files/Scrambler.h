#pragma once
// The XOR scrambler of saves and content files. It keeps casual readers from editing a save in a
// text editor; it is obfuscation, not protection. Each operation is its own inverse.

#include <string>

namespace Engine
{

// Byte i is XORed with key character i mod 36.
void ScrambleBytes(std::string& bytes);
// Code unit i is XORed with the low 16 bits of (i + 1) x key character (i mod 36) x 10.
void ScrambleWide(std::u16string& text);

} // namespace Engine
