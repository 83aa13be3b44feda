#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/sheet/csv_workbook.h"
#include "common/sheet/messages.h"
#include "common/sheet/sheet_limits.h"
#include "common/sheet/workbook.h"
#include "common/sheet/xls_workbook.h"
#include "common/sheet/xlsx_workbook.h"
#include "common/text/ascii_case.h"

namespace hx::sheet {
namespace {

constexpr std::array<unsigned char, 4> kZipMagic{0x50, 0x4B, 0x03, 0x04};
constexpr std::array<unsigned char, 8> kCompoundFileMagic{0xD0, 0xCF, 0x11, 0xE0,
                                                          0xA1, 0xB1, 0x1A, 0xE1};

template <std::size_t N>
bool startsWith(const std::string& head, const std::array<unsigned char, N>& magic) {
  return head.size() >= N && std::memcmp(head.data(), magic.data(), N) == 0;
}

std::string readTextFile(std::ifstream& in, const std::string& path) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) throw SheetError(msg::kCannotOpen + path);
  if (size > limits::kMaxTextFileBytes) throw SheetError(msg::kTooLarge + path);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(text.data(), size);
  if (in.gcount() != size) throw SheetError(msg::kCannotOpen + path);
  return text;
}

bool namedAsExcel(const std::string& path) {
  const std::string ext = text::lowerAscii(std::filesystem::path(path).extension().string());
  return ext == ".xlsx" || ext == ".xlsm" || ext == ".xls";
}

// The reader the file's first bytes call for.
std::unique_ptr<Workbook> openByContent(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw SheetError(msg::kCannotOpen + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SheetError(msg::kCannotOpen + path);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (startsWith(head, kZipMagic)) return std::make_unique<XlsxWorkbook>(path);
  // An encrypted xlsx is a compound file too: it holds no workbook stream.
  if (startsWith(head, kCompoundFileMagic)) return std::make_unique<XlsWorkbook>(path);
  // A file named as a workbook that is none is refused, never read as an empty text.
  if (namedAsExcel(path)) throw SheetError(msg::kNotExcel + path);
  in.clear();
  return std::make_unique<CsvWorkbook>(path, readTextFile(in, path));
}

}  // namespace

std::unique_ptr<Workbook> Workbook::open(const std::string& path) {
  std::unique_ptr<Workbook> book = openByContent(path);
  book->path_ = path;
  return book;
}

}  // namespace hx::sheet
