#pragma once
// The candidate parsers for sheet XML, each run over the same inflated sheet part.

#include <cstdint>
#include <string>

namespace hx::bench {

struct ParseResult {
  double seconds = 0;
  std::int64_t elements = 0;  // start tags seen, to check that all parsers saw the same
};

ParseResult parseWithExpat(const std::string& xml);
ParseResult parseWithPugixmlChunks(const std::string& xml);  // one DOM per run of whole rows
ParseResult parseWithScanner(const std::string& xml);

}  // namespace hx::bench
