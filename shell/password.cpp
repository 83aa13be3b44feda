#include "shell/password.h"

#include <sodium.h>

#include <stdexcept>

namespace hx::shell {
namespace {

void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

constexpr std::string_view kPrefix = crypto_pwhash_STRPREFIX;  // "$argon2id$"

}  // namespace

std::string trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string hashPassword(std::string_view password) {
  initSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("out of memory while hashing a password");
  }
  return out;
}

bool isPasswordHash(std::string_view stored) { return stored.starts_with(kPrefix); }

bool hashMatches(std::string_view hash, std::string_view typed) {
  initSodium();
  const std::string h(hash);
  const std::string t = trimBlanks(typed);
  return crypto_pwhash_str_verify(h.c_str(), t.data(), t.size()) == 0;
}

bool clearTextMatches(std::string_view clear, std::string_view typed) {
  return trimBlanks(clear) == trimBlanks(typed);
}

}  // namespace hx::shell
