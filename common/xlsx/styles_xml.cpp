/*
 * Numbers the distinct cell styles of a workbook and writes them as its styles XML. xfOf gives a
 * style its index on first sight and splits it into shared font, fill, border and number format,
 * with ids from maps that grow with use. xml() turns the font, fill and border maps back into
 * id-ordered lists, since cell formats refer to those by position. It writes the styles registered
 * so far, so it belongs after the last xfOf call.
 */
#include "common/xlsx/styles_xml.h"

#include <cstdio>

#include "common/xlsx/cell_xml.h"

namespace hx::xlsx {
namespace {

// Ids below 164 are kept for built-in number formats, so custom ones count up from here.
constexpr int kFirstCustomFormat = 164;

// Null for a code not listed, which makes xml() leave the attribute out.
const char* horizontalName(int code) {
  switch (code) {
    case 2:
      return "left";
    case 3:
      return "center";
    case 4:
      return "right";
    case 5:
      return "fill";
    case 6:
      return "justify";
    case 7:
      return "centerContinuous";
    default:
      return nullptr;
  }
}

const char* verticalName(int code) {
  switch (code) {
    case 1:
      return "top";
    case 2:
      return "center";
    case 3:
      return "bottom";
    case 4:
      return "justify";
    default:
      return nullptr;
  }
}

std::string argb(std::int32_t rgb) {
  char buf[16];
  // FF is full opacity; the mask drops the bits above the colour so that it fills exactly six
  // digits: 0x00FF00 gives FF00FF00.
  std::snprintf(buf, sizeof buf, "FF%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
  return buf;
}

std::string number(double v) { return cellNumberText(v); }

}  // namespace

const char* borderStyleName(int code) {
  switch (code) {
    case 0:
      return nullptr;
    case 3:
      return "medium";
    default:
      return "thin";
  }
}

template <typename Key>
int StylesXml::indexIn(std::map<Key, int>& ids, const Key& key) {
  // The size is taken before the insert, so a new key gets the next free id and a known key keeps
  // its own: with -1 and -2 already in fills_, the first new colour becomes 2.
  return ids.try_emplace(key, static_cast<int>(ids.size())).first->second;
}

// The seeds must take the first ids before any style is seen: spreadsheet programs expect fills 0
// and 1 to be these two patterns, and the cellStyleXfs entry points at font, fill and border 0.
StylesXml::StylesXml() {
  fonts_[FontKey{"", 0, false, -1}] = 0;
  fills_[-1] = 0;
  fills_[-2] = 1;  // the gray125 pattern every workbook carries second
  borders_[0] = 0;
  // Registered first, which is what makes the default style index 0.
  xfOf(CellStyle{});
}

int StylesXml::xfOf(const CellStyle& s) {
  // Each style field that xml() writes has to be in this key; one left out would let two differing
  // styles share an index.
  const auto key = std::make_tuple(s.fontName, s.fontSize, s.bold, s.fontColor, s.fill, s.border,
                                   s.horizontal, s.vertical, s.wrap, s.numberFormat);
  const auto [it, added] = xfIds_.try_emplace(key, static_cast<int>(xfs_.size()));
  if (!added) return it->second;
  xfs_.push_back(s);
  const int font = indexIn(fonts_, FontKey{s.fontName, s.fontSize, s.bold, s.fontColor});
  const int fill = indexIn(fills_, s.fill);
  const int border = indexIn(borders_, s.border);
  int format = 0;
  if (!s.numberFormat.empty()) {
    format = numberFormats_
                 .try_emplace(s.numberFormat,
                              kFirstCustomFormat + static_cast<int>(numberFormats_.size()))
                 .first->second;
  }
  // Grows in step with xfs_: entry i of both belongs to cell format i.
  xfParts_.emplace_back(font, fill, border, format);
  return it->second;
}

std::string StylesXml::xml() const {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  if (!numberFormats_.empty()) {
    x += "<numFmts count=\"" + std::to_string(numberFormats_.size()) + "\">";
    for (const auto& [code, id] : numberFormats_) {
      x += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + escapeXml(code) +
           "\"/>";
    }
    x += "</numFmts>";
  }
  // The map is sorted by key, not id, so the keys are placed by id; ids run from 0 without gaps,
  // so no pointer stays null.
  std::vector<const FontKey*> fonts(fonts_.size());
  for (const auto& [key, id] : fonts_) fonts[static_cast<std::size_t>(id)] = &key;
  x += "<fonts count=\"" + std::to_string(fonts.size()) + "\">";
  for (const FontKey* f : fonts) {
    const auto& [name, size, bold, colour] = *f;
    x += "<font>";
    if (bold) x += "<b/>";
    // A size of 0 or less is written as 11.
    x += "<sz val=\"" + number(size > 0 ? size : 11) + "\"/>";
    x += colour >= 0 ? "<color rgb=\"" + argb(colour) + "\"/>" : "<color theme=\"1\"/>";
    x += "<name val=\"" + escapeXml(name.empty() ? "Calibri" : name) + "\"/>";
    x += "<family val=\"2\"/>";
    if (name.empty()) x += "<scheme val=\"minor\"/>";
    x += "</font>";
  }
  std::vector<std::int32_t> fills(fills_.size());
  for (const auto& [key, id] : fills_) fills[static_cast<std::size_t>(id)] = key;
  x += "</fonts><fills count=\"" + std::to_string(fills.size()) + "\">";
  for (std::int32_t f : fills) {
    if (f == -1) {
      x += "<fill><patternFill patternType=\"none\"/></fill>";
    } else if (f == -2) {
      x += "<fill><patternFill patternType=\"gray125\"/></fill>";
    } else {
      x += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(f) +
           "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
    }
  }
  std::vector<int> borders(borders_.size());
  for (const auto& [key, id] : borders_) borders[static_cast<std::size_t>(id)] = key;
  x += "</fills><borders count=\"" + std::to_string(borders.size()) + "\">";
  for (int b : borders) {
    const char* name = borderStyleName(b);
    if (!name) {
      x += "<border><left/><right/><top/><bottom/><diagonal/></border>";
      continue;
    }
    x += "<border>";
    for (const char* edge : {"left", "right", "top", "bottom"}) {
      x += std::string("<") + edge + " style=\"" + name + "\"><color auto=\"1\"/></" + edge + ">";
    }
    x += "<diagonal/></border>";
  }
  x += "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
       "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" +
       std::to_string(xfs_.size()) + "\">";
  for (std::size_t i = 0; i < xfs_.size(); ++i) {
    const CellStyle& s = xfs_[i];
    const auto& [font, fill, border, format] = xfParts_[i];
    x += "<xf numFmtId=\"" + std::to_string(format) + "\" fontId=\"" + std::to_string(font) +
         "\" fillId=\"" + std::to_string(fill) + "\" borderId=\"" + std::to_string(border) +
         "\" xfId=\"0\"";
    // Id 0 is the default of each kind, so only other ids need their apply flag.
    if (format) x += " applyNumberFormat=\"1\"";
    if (font) x += " applyFont=\"1\"";
    if (fill) x += " applyFill=\"1\"";
    if (border) x += " applyBorder=\"1\"";
    const char* h = horizontalName(s.horizontal);
    const char* v = verticalName(s.vertical);
    if (!h && !v && !s.wrap) {
      x += "/>";
      continue;
    }
    x += " applyAlignment=\"1\"><alignment";
    if (h) x += std::string(" horizontal=\"") + h + "\"";
    if (v) x += std::string(" vertical=\"") + v + "\"";
    if (s.wrap) x += " wrapText=\"1\"";
    x += "/></xf>";
  }
  x += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
       "builtinId=\"0\"/></cellStyles><dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
  return x;
}

}  // namespace hx::xlsx
