#pragma once

// Base16, Base32 and Base64 coding of bytes. Base64 comes in the standard RFC 4648 form (the byte
// values of XML data objects) and in a name-safe form that turns any text into a field name.
// Decoders read outside input (presets, host chunks, the clipboard): a text holding a character
// outside the alphabet, or padding where none can stand, is malformed and decodes to nothing.
// Stateless and thread-safe.

namespace Morvane::Core
{

// Base16, alphabet "0123456789ABCDEF"; digits of either case decode.
int GetBase16EncodedSize(int byteCount);
// Two digits per byte, high nibble first; no terminator. Returns the number of characters.
int Base16Encode(char* out, const unsigned char* data, int byteCount);
// byteCount / 2, or 0 when the character count is odd.
int GetBase16DecodedSize(int charCount);
// Returns the number of bytes written: 0, writing nothing, for a null argument, an odd or zero
// count or a malformed text.
int Base16Decode(unsigned char* out, const char* text, int charCount);

// Base32, RFC 4648 alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567" with "=" padding.
int GetBase32EncodedSize(int byteCount);
// Writes GetBase32EncodedSize characters, padding included, without a terminator; with
// stripPadding the returned count leaves the trailing "=" out.
int Base32Encode(char* out, const unsigned char* data, int byteCount, bool stripPadding);
int GetBase32DecodedSize(int charCount);
// A text whose length is not a multiple of 8 counts as padded; lower-case letters decode like
// upper-case ones. Each block writes 5 bytes (out holds GetBase32DecodedSize bytes); the result
// excludes the padding. 0, writing nothing, for a null argument, a zero count or a malformed text.
int Base32Decode(unsigned char* out, const char* text, int charCount);

// Standard Base64 with "=" padding and no line breaks, in a new array the caller deletes with
// delete[]; zero bytes give "". Null for null data with a non-zero count.
char* Base64Encode(const unsigned char* data, unsigned byteCount);
// The same coding with "." and "_" as the 62nd and 63rd digits and no padding: a name made only of
// letters, digits, "." and "_". The stored content keys of polymorphic members are made this way.
char* Base64EncodeString(const char* data, unsigned byteCount);
// 3 bytes per 4-character block, less one per "=" closing the last block; 0 for a null text or a
// length that is not a non-zero multiple of 4.
int GetBase64DecodedSize(const char* text, unsigned charCount);
// Decodes into out (which holds GetBase64DecodedSize bytes) and returns the number of bytes; 0,
// writing nothing, for a null argument, a bad length or a malformed text.
int Base64DecodeInto(unsigned char* out, const char* text);
// A new array (delete[]) of exactly *size bytes; an empty text gives an empty array and size 0.
// Null, with *size 0, for a null text, a length that is not a multiple of 4 or a malformed text.
// size may be null.
unsigned char* Base64Decode(const char* text, int* size);
unsigned char* Base64DecodeBuffer(const char* text, int* size);

} // namespace Morvane::Core
