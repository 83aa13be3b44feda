// Each template written to disk and read back: through our own reader (heading texts and their
// positions, the one sheet) and inside the package (fills, fonts, alignment, wrap, borders,
// widths, heights, merges, the selected cell).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/sheet/workbook.h"
#include "readers/templates.h"
#include "tests/support/package_reader.h"
#include "tests/support/temp_folder.h"

namespace hx::readers {
namespace {

using sheet::columnIndex;
using sheet::columnLetters;

// Writes each template with writeTemplate and compares the result with a hand-kept table,
// kExpected. TemplateReadBack opens the workbook twice: sheet::Workbook gives the sheet names and
// texts, then PackageReader gives what the sheet's XML and styles hold, such as widths, heights,
// merges, the active cell and the look of single cells. Ranges in the table are unfolded by
// cellsOf and checked cell by cell in expectLook. A separate test compares the file names the
// layouts propose.
constexpr const char* kSheet1 = "xl/worksheets/sheet1.xml";

// What a range of cells must look like; unset fields are not checked.
struct Look {
  std::string fill = {};       // "FFD6F6D6"; "-" for none
  std::string fontColor = {};  // "FFFFFFFF"
  std::string fontName = {};
  // Zero leaves the size unchecked.
  double fontSize = 0;
  // False means unchecked, so a Look cannot demand that a cell is not bold.
  bool bold = false;
  std::string horizontal = {}, vertical = {};  // "center"
  // Unlike the other fields this one is compared every time: leaving it out demands a cell that
  // does not wrap.
  bool wrap = false;
  std::string border = {};  // "thin"
};

struct LookCase {
  const char* range;
  Look look;
};

// What one template must look like after reading back. Unlike in Look, an empty rows, widths,
// heights or merges is still compared and means that the workbook must hold none; an empty looks
// checks no cell.
struct Expected {
  const char* name;
  // A function and not a layout, so the layout is fetched when the test runs, not while the table
  // is being initialised.
  const TemplateLayout& (*layout)();
  // A list must not end in an empty text, because trailing blanks are removed from what is read
  // before the two are compared. Empty texts further left are kept and hold the column positions.
  std::map<int, std::vector<std::string>> rows = {};  // sheet row -> texts from column A
  // A column left out here must have no width of its own in the workbook.
  std::map<std::string, double> widths = {};          // column -> width as the layout gives it
  std::map<int, double> heights = {};
  // In the order in which the sheet's XML lists them, since the vectors are compared element by
  // element.
  std::vector<std::string> merges = {};
  std::string selected = {};  // "" for A1, which Excel takes when none is written
  std::vector<LookCase> looks = {};
};

// GoogleTest finds this through the type's namespace and shows the name in its output instead of
// dumping the whole case.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

// Colours are eight hex digits with alpha first, so FF000080 is opaque with blue at 80. These
// constants must stay above kExpected: objects at namespace scope in one source file are
// initialised from top to bottom, and the table copies their values.
const std::string kPaleGreen = "FFD6F6D6";
const std::string kNavy = "FF000080";
const std::string kWhite = "FFFFFFFF";
const std::string kGrey = "FFC0C0C0";
const std::string kGreen = "FF008000";

// Ten texts for columns A to J, shared by the o_format and older_own_record cases, so a change
// here alters what both expect.
const std::vector<std::string> kOwnHeadings{
    "Documents Type", "GSTIN of Supplier", "Name of Supplier", "Invoice No",   "Invoice Date",
    "Taxable Amt",    "Integrated Tax",    "Central Tax",      "State/UT tax", "CESS Amt"};

// The rows of the portal layouts: title, section line, the group row, then `headings` in row 6.
std::map<int, std::vector<std::string>> portalRows(std::vector<std::string> headings) {
  // Rows 2 and 3 are not listed and so must hold no text; the title's merge A1:O3 covers them. The
  // empty texts in row 5 keep the later ones in their columns: "Tax Amount" has index 10, which is
  // column K, where the merge K5:N5 starts, and "Counter Party" has index 14, column O.
  return {{1, {"Goods And Service Tax - GSTR2A"}},
          {4, {"Taxable inward supplies received from registered person"}},
          {5,
           {"", "Trade Legal Name of", "Invoice Detail", "", "", "", "", "Supply Attract", "", "",
            "Tax Amount", "", "", "", "Counter Party"}},
          {6, std::move(headings)}};
}

// A heading cell of the older portal layout, on green or dark blue.
Look olderPortalHeading(const std::string& fill) {
  // Just the fill varies between the callers. The border is left unset and so goes unchecked,
  // while wrap is demanded.
  return {.fill = fill,
          .fontColor = kWhite,
          .fontName = "Arial",
          .fontSize = 10,
          .bold = true,
          .horizontal = "left",
          .vertical = "center",
          .wrap = true};
}

// The mark goes before nine of the sixteen headings. With "* " the first becomes "* Supplier
// Name"; with an empty mark the same list serves the older layout.
std::vector<std::string> tallyHeadings(const std::string& mark) {
  return {mark + "Supplier Name",
          mark + "Supplier GSTIN",
          mark + "Invoice No",
          mark + "Invoice Date",
          "Total Invoice Value",
          "Place of Supply",
          "Status",
          mark + "Total Taxable Amt",
          mark + "Integrated Tax Value",
          "ITC Available Integrated Tax",
          mark + "Central Tax Value",
          "ITC Available Central Tax",
          mark + "State Tax Amount",
          "ITC Available State Tax",
          mark + "CESS Amt",
          "ITC Available Cess"};
}

std::map<std::string, double> tallyWidths() {
  std::map<std::string, double> w{{"A", 30}, {"B", 20}, {"C", 20}, {"D", 15}};
  // E to P are twelve columns, which with A to D makes the sixteen that tallyHeadings fills.
  // Counting in a char works for single-letter columns, up to Z.
  for (char c = 'E'; c <= 'P'; ++c) w[std::string(1, c)] = 16;
  return w;
}

// Row 2 holds no text, yet its cells must be there with wrap set and no fill, ready for the first
// line a user enters.
const std::vector<LookCase> kTallyLooks{
    {"A1:P1",
     {.fill = kPaleGreen,
      .fontName = "Arial",
      .fontSize = 9,
      .bold = true,
      .horizontal = "center",
      .vertical = "center",
      .wrap = true}},
    {"A2:P2", {.fill = "-", .wrap = true}},
};

// A field left out of a case keeps the default from Expected. Gaps inside a field count too:
// g_format lists no width for H and I, so a stored width on either fails the test. Texts are
// compared character for character, so a heading has to change here and in its layout together.
const std::vector<Expected> kExpected{
    {.name = "t_format",
     .layout = tallyErp9Template,
     .rows = {{1, tallyHeadings("* ")}},
     .widths = tallyWidths(),
     .heights = {{1, 35}},
     .looks = kTallyLooks},
    {.name = "older_tally",
     .layout = olderTallyTemplate,
     .rows = {{1, tallyHeadings("")}},
     .widths = tallyWidths(),
     .heights = {{1, 35}},
     .looks = kTallyLooks},
    {.name = "o_format",
     .layout = ownRecordTemplate,
     .rows = {{1, kOwnHeadings}},
     .widths = {{"A", 10},
                {"B", 20},
                {"C", 25},
                {"D", 20},
                {"E", 15},
                {"F", 15},
                {"G", 15},
                {"H", 15},
                {"I", 15},
                {"J", 15}},
     .heights = {{1, 35}},
     .looks = {{"A1:J1",
                {.fill = "FFCCFFFF",
                 .fontColor = "FF000000",
                 .fontName = "Calibri",
                 .fontSize = 11,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center",
                 .wrap = true}},
               {"A2:J2", {.fill = "-", .wrap = true}}}},
    {.name = "g_format",
     .layout = portalTemplate,
     .rows = portalRows({"GSTIN of Supplier",
                         "Supplier",
                         "Invoice/Note No",
                         "Invoice Type",
                         "Invoice/Note Date",
                         "Invoice/Note Value",
                         "Place of Supply",
                         "Reverse Charges",
                         "Rate",
                         "Taxable Value",
                         "Integrrated Tax",
                         "Central Tax",
                         "State/UT Tax",
                         "CESS",
                         "GSTR-1/5 Filing Status",
                         "GSTR-1/5 Filing Date",
                         "GSTR-1/5 Filing Period",
                         "GSTR-3B Filing Status",
                         "Amendment made, if any",
                         "Tax Period in which Amended",
                         "Effective date of cancellation"}),
     .widths = {{"A", 20},
                {"B", 35},
                {"C", 20},
                {"D", 20},
                {"E", 20},
                {"F", 20},
                {"G", 20},
                {"J", 15},
                {"K", 15},
                {"L", 15},
                {"M", 15},
                {"N", 15},
                {"O", 15},
                {"P", 15},
                {"Q", 15},
                {"R", 15},
                {"S", 15},
                {"T", 15},
                {"U", 15}},
     .heights = {{5, 25}, {6, 35}},
     .merges = {"A1:O3", "A4:O4", "C5:F5", "K5:N5"},
     .selected = "A6",
     .looks = {{"A1:A1",
                {.fill = kNavy,
                 .fontColor = kWhite,
                 .fontName = "Arial",
                 .fontSize = 22,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center"}},
               {"P1:U1", {.fill = kNavy}},
               {"A4:A4",
                {.fill = "-",
                 .fontName = "Arial",
                 .fontSize = 10,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center"}},
               {"A5:P6",
                {.fill = kNavy,
                 .fontColor = kWhite,
                 .fontName = "Arial",
                 .fontSize = 10,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center",
                 .wrap = true}},
               {"Q5:U5", {.fill = kNavy, .fontColor = kWhite, .bold = true}},
               {"Q6:U6", {.fill = kNavy, .fontColor = kWhite, .bold = true, .wrap = true}}}},
    // The main window's books layout: grey, aligned left, only A to E widened.
    {.name = "older_own_record",
     .layout = olderOwnRecordTemplate,
     .rows = {{1, kOwnHeadings}},
     .widths = {{"A", 10}, {"B", 15}, {"C", 25}, {"D", 20}, {"E", 20}},
     .heights = {{1, 35}},
     .looks = {{"A1:J1",
                {.fill = kGrey,
                 .fontColor = "FF000000",
                 .fontName = "Calibri",
                 .fontSize = 11,
                 .bold = true,
                 .horizontal = "left",
                 .vertical = "center",
                 .wrap = true}},
               {"A2:J2", {.fill = "-", .wrap = true}}}},
    // The main window's GSTR-2A layout: sixteen columns, headings green with some dark blue.
    {.name = "older_portal",
     .layout = olderPortalTemplate,
     .rows = portalRows({"GSTIN of Supplier", "Supplier", "Invoice/Note No", "Invoice Type",
                         "Invoice/Note Date", "Invoice/Note Value", "Place of Supply",
                         "Reverse Charges", "Rate", "Taxable Value", "Integrrated Tax",
                         "Central Tax", "State/UT Tax", "CESS", "Return Status", "Documents Type"}),
     .widths = {{"A", 20}, {"B", 35}, {"C", 20}},
     .heights = {{5, 35}, {6, 35}},
     .merges = {"A1:O3", "A4:O4", "C5:F5", "K5:N5"},
     .looks = {{"A1:O1",
                {.fill = kNavy,
                 .fontColor = kWhite,
                 .fontName = "Arial",
                 .fontSize = 22,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center"}},
               {"P1:P1", {.fill = "-", .fontSize = 22, .bold = true}},
               {"A4:O4",
                {.fill = kGrey,
                 .fontName = "Arial",
                 .fontSize = 10,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center"}},
               {"P4:P4", {.fill = "-", .bold = true}},
               {"A5:O5",
                {.fill = kNavy,
                 .fontColor = kWhite,
                 .fontName = "Arial",
                 .fontSize = 10,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center",
                 .wrap = true}},
               {"P5:P5", {.fill = "-", .wrap = true}},
               {"A6:C6", olderPortalHeading(kGreen)},
               {"D6:D6", olderPortalHeading(kNavy)},
               {"E6:E6", olderPortalHeading(kGreen)},
               {"F6:H6", olderPortalHeading(kNavy)},
               {"I6:N6", olderPortalHeading(kGreen)},
               {"O6:O6", olderPortalHeading(kNavy)},
               {"P6:P6", olderPortalHeading(kGreen)}}},
    {.name = "tp_format",
     .layout = tallyPrimeTemplate,
     .rows = {{1,
               {"Date",
                "Particulars",
                "Section",
                "Party GSTIN/UIN",
                "Vch Type",
                "Vch No.",
                "Doc No.",
                "Doc",
                "Invoice Type",
                "Place of Supply",
                "Reverse Charge",
                "Taxable",
                "IGST",
                "CGST",
                "SGST",
                "Cess",
                "Taxable",
                "Invoice",
                "ITC",
                "Reason for ITC"}},
              {2, {"",       "",       "",       "",         "",
                   "",       "",       "Date",   "",         "",
                   "Amount", "Amount", "Amount", "Amount",   "Amount",
                   "Amount", "Amount", "Amount", "vailable", "Unavailability"}}},
     .widths = {{"A", 15}, {"B", 25}, {"C", 10}, {"D", 17}, {"E", 12}, {"F", 12}, {"G", 15},
                {"H", 15}, {"I", 15}, {"J", 15}, {"K", 15}, {"L", 15}, {"M", 15}, {"N", 15},
                {"O", 15}, {"P", 15}, {"Q", 15}, {"R", 15}, {"S", 17}, {"T", 17}},
     .heights = {{1, 17}, {2, 17}},
     .looks = {{"A1:T2",
                {.fill = kPaleGreen,
                 .fontName = "Arial",
                 .fontSize = 10,
                 .bold = true,
                 .horizontal = "center",
                 .vertical = "center",
                 .wrap = true,
                 .border = "thin"}}}},
};

// Every cell of a range as "A1" references.
std::vector<std::string> cellsOf(const std::string& range) {
  // A reference without a colon works as a range of one cell: find gives npos, the first substr
  // takes the whole text, and npos + 1 wraps to 0, so the second does as well.
  const auto colon = range.find(':');
  const std::string first = range.substr(0, colon), last = range.substr(colon + 1);
  // Splits at the first digit, so "K5" gives column index 10 and row 5. Columns count from 0 here,
  // rows from 1.
  const auto split = [](const std::string& ref) {
    const auto digit = ref.find_first_of("0123456789");
    return std::pair{columnIndex(ref.substr(0, digit)), std::stoi(ref.substr(digit))};
  };
  // The first corner must be the top left one. A range written the other way round yields no
  // cells, and its look would then go unchecked without a failure.
  const auto [c1, r1] = split(first);
  const auto [c2, r2] = split(last);
  std::vector<std::string> refs;
  // Goes row by row: A5:P6 gives A5 to P5, then A6 to P6, 32 references in all.
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) refs.push_back(columnLetters(c) + std::to_string(r));
  return refs;
}

// Compares one cell with the fields that are set in the wanted look. The checks are EXPECTs, so
// one run reports all the differences of a cell instead of stopping at the first.
void expectLook(test::PackageReader& pkg, const std::string& ref, const Look& want) {
  // Adds the cell to each failure below, which would otherwise not tell which cell of a range
  // differs.
  SCOPED_TRACE(ref);
  const test::CellLook got = pkg.look(kSheet1, ref);
  if (!want.fill.empty()) {
    // An empty string already means unchecked in a Look, so "-" stands for no fill there and is
    // turned into the empty string that the package reader gives for it.
    EXPECT_EQ(got.fill, want.fill == "-" ? "" : want.fill);
  }
  if (!want.fontColor.empty()) {
    EXPECT_EQ(got.fontColor, want.fontColor);
  }
  if (!want.fontName.empty()) {
    EXPECT_EQ(got.fontName, want.fontName);
  }
  if (want.fontSize > 0) {
    // Compared without a tolerance; the sizes in the table are whole numbers, which a double holds
    // exactly.
    EXPECT_EQ(got.fontSize, want.fontSize);
  }
  if (want.bold) {
    EXPECT_TRUE(got.bold);
  }
  if (!want.horizontal.empty()) {
    EXPECT_EQ(got.horizontal, want.horizontal);
  }
  if (!want.vertical.empty()) {
    EXPECT_EQ(got.vertical, want.vertical);
  }
  // Not guarded by a condition, which is how the table tells Q5:U5, without wrap, from Q6:U6, with
  // it.
  EXPECT_EQ(got.wrap, want.wrap);
  if (!want.border.empty()) {
    EXPECT_EQ(got.border, want.border);
  }
}

class TemplateReadBack : public ::testing::TestWithParam<Expected> {
 protected:
  // GoogleTest builds a new fixture for each parameter, so the fixed name template.xlsx can serve
  // all the cases.
  test::TempFolder folder_;
};

TEST_P(TemplateReadBack, HeadingsAndStylesAsLaidOut) {
  const Expected& e = GetParam();
  // The path that writeTemplate returns is the one read back, whatever it made of the requested
  // name.
  const std::string path = writeTemplate(e.layout(), (folder_ / "template.xlsx").string());

  auto book = sheet::Workbook::open(path);
  // The reads below depend on this: they take sheet number 1 and the part kSheet1 as the whole
  // content.
  EXPECT_EQ(book->sheetNames(), std::vector<std::string>{"Sheet1"});
  std::map<int, std::vector<std::string>> rows;
  book->readRows(1, [&](const sheet::SheetRow& row) {
    // The column is not recorded, just the order, so an index equals a column only while blank
    // cells are delivered too. Row 5 of the portal layouts would show a lost blank as shifted
    // texts.
    for (const sheet::Cell& c : row.cells) rows[row.number].push_back(sheet::displayText(c));
    return true;
  });
  // Rows not listed hold no text (row 2 of the one-row layouts holds styled blanks only).
  std::map<int, std::vector<std::string>> texts;
  // Drops blanks from the right end only, so leading and inner ones still hold positions. Sixteen
  // styled blanks shrink to nothing, and the row is then left out of texts.
  for (auto& [number, cells] : rows) {
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    if (!cells.empty()) texts[number] = cells;
  }
  EXPECT_EQ(texts, e.rows);

  test::PackageReader pkg(path);
  std::map<std::string, double> widths;
  for (const auto& col : pkg.part(kSheet1).select_nodes("//cols/col")) {
    const pugi::xml_node c = col.node();
    // A col element may span several columns, but just its first is recorded below. One with min 5
    // and max 16 would count as E alone and hide F to P, so the test stops there.
    ASSERT_EQ(c.attribute("min").as_int(), c.attribute("max").as_int());
    // The package holds Excel's stored width: the character width plus its padding.
    widths[columnLetters(c.attribute("min").as_int() - 1)] =
        c.attribute("width").as_double() - 0.7109375;
  }
  // Exact comparison holds because the padding is a whole number of 256ths: a stored 20.7109375
  // gives exactly 20.
  EXPECT_EQ(widths, e.widths);
  std::map<int, double> heights;
  // Selects just the rows with an ht attribute, so a row at the default height stays out of the
  // map and needs no entry in the table.
  for (const auto& row : pkg.part(kSheet1).select_nodes("//sheetData/row[@ht]"))
    heights[row.node().attribute("r").as_int()] = row.node().attribute("ht").as_double();
  EXPECT_EQ(heights, e.heights);
  std::vector<std::string> merges;
  for (const auto& m : pkg.part(kSheet1).select_nodes("//mergeCells/mergeCell"))
    merges.push_back(m.node().attribute("ref").value());
  EXPECT_EQ(merges, e.merges);
  // A sheet with no selection written opens on A1, the same as one that names A1.
  std::string active =
      pkg.part(kSheet1).select_node("//sheetView/selection").node().attribute("activeCell").value();
  // pugixml answers a failed search with a null node whose attributes read as empty text, so an
  // absent selection and an absent activeCell both end up here.
  if (active.empty()) active = "A1";
  EXPECT_EQ(active, e.selected.empty() ? "A1" : e.selected);
  for (const LookCase& c : e.looks)
    for (const std::string& ref : cellsOf(c.range)) expectLook(pkg, ref, c.look);
  // Nothing is preset below the heading rows or right of the layout.
  const int lastRow = e.rows.rbegin()->first;
  // One-row layouts also style row 2, so the first untouched row is 3. For the others it is the
  // next one: 3 after two heading rows, 7 after six.
  const int below = lastRow == 1 ? 3 : lastRow + 1;
  // Asks for the row element itself, so even a blank row that carries nothing but styles would
  // fail.
  EXPECT_FALSE(pkg.part(kSheet1).select_node(
      ("//sheetData/row[@r='" + std::to_string(below) + "']").c_str()));
}

// The name becomes the end of the test's name, so it must be unique within the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Templates, TemplateReadBack, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateTables, ProposedNames) {
  // In the order of the layouts listed below. The three older layouts propose no name, which
  // leaves the name in their save dialog empty.
  const std::vector<std::string> expected{
      "Tallyformat", "OwnRecord", "GovtPortal", "TallyPrimeFormat", "", "", ""};
  std::vector<std::string> got;
  for (const TemplateLayout* l :
       {&tallyErp9Template(), &ownRecordTemplate(), &portalTemplate(), &tallyPrimeTemplate(),
        &olderTallyTemplate(), &olderOwnRecordTemplate(), &olderPortalTemplate()})
    got.emplace_back(l->defaultName);
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace hx::readers
