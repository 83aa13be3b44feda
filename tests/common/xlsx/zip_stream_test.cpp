#include "common/xlsx/zip_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "common/sheet/workbook.h"

namespace hx::xlsx {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kPiece = EntryDeflater::kPiece;

// Sheet-like bytes: rows that repeat with small changes, so each piece leans on the one before.
std::string rowsOf(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string s;
  while (s.size() < size) {
    s += "<row r=\"" + std::to_string(random() % 100000) + "\"><c t=\"inlineStr\"><is><t>INV/" +
         std::to_string(random() % 1000) + "</t></is></c></row>";
  }
  s.resize(size);
  return s;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each entry read back through libzip, which checks its CRC as it inflates.
std::string entryOf(zip_t* archive, const std::string& name) {
  zip_stat_t st;
  if (zip_stat(archive, name.c_str(), 0, &st) != 0) return "<missing>";
  zip_file_t* f = zip_fopen(archive, name.c_str(), 0);
  if (!f) return "<unreadable>";
  std::string out(st.size, '\0');
  const zip_int64_t got = zip_fread(f, out.data(), out.size());
  char extra;
  const bool atEnd = zip_fread(f, &extra, 1) == 0;  // the CRC is checked at the end
  zip_fclose(f);
  return got == static_cast<zip_int64_t>(out.size()) && atEnd ? out : "<bad>";
}

// Entries on both sides of the piece size join into whole deflate streams with the right CRC,
// also when deflated as an opening and a rest parked in a temporary file, and the archive's bytes
// do not depend on how many workers deflated it.
TEST(ZipStream, PiecesJoinIntoOneStreamWhateverTheWorkers) {
  const std::vector<std::size_t> sizes = {
      0, 1, kPiece - 1, kPiece, kPiece + 1, 2 * kPiece + 32769, 3 * kPiece};
  std::vector<std::string> entries;
  std::size_t total = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    entries.push_back(rowsOf(sizes[i], static_cast<unsigned>(i)));
    total += sizes[i];
  }
  const fs::path dir = fs::temp_directory_path() / ("hx_zip_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<std::string> archives;
  for (int workers : {1, 3}) {
    const fs::path path = dir / ("w" + std::to_string(workers) + ".zip");
    DeflateWorkers deflaters(1, workers);
    ZipStream zip(path.string());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Written in uneven slices: the pieces are cut by size, not by the calls.
      EntryDeflater entry(deflaters);
      for (std::size_t at = 0; at < entries[i].size(); at += 70001) {
        entry.write(std::string_view(entries[i]).substr(at, 70001));
      }
      zip.add("part" + std::to_string(i), entry.finish());
      const std::size_t cut = std::min<std::size_t>(entries[i].size(), 1000);
      const DeflatedEntry opening = deflateEntry(
          deflaters, std::string_view(entries[i]).substr(0, cut), EntryDeflater::Ending::Opening);
      EntryDeflater rest(deflaters, true);
      rest.write(std::string_view(entries[i]).substr(cut));
      const DeflatedEntry parked = rest.finish();
      zip.add("joined" + std::to_string(i), {&opening, &parked});
    }
    zip.close();
    archives.push_back(bytesOf(path));

    int error = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (const char* name : {"part", "joined"}) {
        EXPECT_TRUE(entryOf(archive, name + std::to_string(i)) == entries[i])
            << name << " " << sizes[i] << " bytes, " << workers << " workers";
      }
    }
    zip_close(archive);
  }
  fs::remove_all(dir);
  EXPECT_TRUE(archives[0] == archives[1]) << "the same bytes whatever the workers";
  EXPECT_LT(archives[0].size(), total / 2) << "the pieces are deflated, not stored";
}

TEST(ZipStream, RefusedLevelAndUnwritablePathAreErrors) {
  EXPECT_THROW(DeflateWorkers(42), sheet::SheetError);
  EXPECT_THROW(ZipStream("/nonexistent-folder/x.zip"), sheet::SheetError);
}

}  // namespace
}  // namespace hx::xlsx
