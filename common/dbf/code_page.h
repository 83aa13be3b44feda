#pragma once
// The character set a DBF file stores its text in, and the conversion to and from UTF-8.

#include <string>
#include <string_view>

namespace hx::dbf {

class CodePage {
 public:
  static CodePage windows1252();
  static CodePage utf8();
  // From shapelib's code-page text: "LDID/<n>" (the header's language-driver byte; 240 marks
  // UTF-8) or the contents of a .cpg file. Empty or unknown: Windows-1252.
  static CodePage fromDbf(std::string_view codePage);

  // iconv name: "WINDOWS-1252", "UTF-8", "CP850", ...
  const std::string& name() const { return name_; }
  // Language-driver byte written in the header of a new file (UTF-8: 0xF0); 0 when a .cpg
  // names the page.
  int languageDriver() const { return ldid_; }
  bool isUtf8() const { return name_ == "UTF-8"; }

  // Stored bytes to UTF-8.
  std::string decode(std::string_view bytes) const;
  // UTF-8 to stored bytes; throws DbfError when the text is not valid UTF-8 or a character
  // has no place in this code page.
  std::string encode(std::string_view utf8) const;

  bool operator==(const CodePage& other) const { return name_ == other.name_; }

 private:
  CodePage(std::string name, int ldid) : name_(std::move(name)), ldid_(ldid) {}
  std::string name_;
  int ldid_ = 0;
};

}  // namespace hx::dbf
