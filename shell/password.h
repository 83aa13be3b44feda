#pragma once
// Stored form of passwords: Argon2id strings made by libsodium, tested without recovering the text.

#include <string>
#include <string_view>

namespace hx::shell {

// Leading and trailing blanks removed; password tests compare these forms.
std::string trimBlanks(std::string_view text);

// A salted Argon2id string for `password` (the caller trims it first).
std::string hashPassword(std::string_view password);

// True when `stored` is a hash string of this program (as opposed to old clear text).
bool isPasswordHash(std::string_view stored);

// The typed text, trimmed, against a hash; exact, letter case included.
bool hashMatches(std::string_view hash, std::string_view typed);

// The typed text, trimmed, against an older clear-text password, trimmed; exact.
bool clearTextMatches(std::string_view clear, std::string_view typed);

}  // namespace hx::shell
