/*
 * Keeps one path per extension in a static map and overwrites the file there on each call,
 * aborting when the open or the write fails.
 */
#include "bench/fuzz/fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace hx::fuzz {

const std::string& inputFile(const std::uint8_t* data, std::size_t size, const char* extension) {
  static std::map<std::string, std::string> paths;
  // std::map does not move its elements, so references returned for other extensions stay valid.
  auto& path = paths[extension];
  if (path.empty()) {
    const char* dir = std::getenv("TMPDIR");
    path = (std::filesystem::path(dir ? dir : "/tmp") /
            ("halvorix-fuzz-" + std::to_string(getpid()) + extension))
               .string();
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace hx::fuzz
